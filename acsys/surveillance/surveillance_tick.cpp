// The 500 ms work past the gate: the own position, the navaid scan every 3 s,
// the TCAS part every second, the GPWS and the aurals.
#include <cmath>

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/gpws/gpws_alerts.h"
#include "acsys/nav/navaid_scan.h"
#include "acsys/surveillance/own_position.h"
#include "acsys/surveillance/tcas_step.h"
#include "common/fmc/fmc_state_record.h"
#include "common/perf/ticks_since.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr int32_t kScanEveryTicks = 6;  // 3 s
constexpr int32_t kPowered = 2;

int32_t SurveillanceTickValue(double v) {
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

const NavRadioRecord* FmcNavRadio(const SystemsBlock& block) {
  const FmcPointerTable* pointers = block.fmcPointers();
  if (pointers == nullptr || pointers->fmcState == nullptr) return nullptr;
  return pointers->fmcState->navRadio;
}

void ScanAroundAircraft(ModuleState& m, SystemsRecord* systems, double radioAltitudeFt) {
  NavaidScanInputs in;
  in.latDeg = m.surveillance.ownLat;
  in.lonDeg = m.surveillance.ownLon;
  in.radioAltitudeFt = radioAltitudeFt;
  in.altitudeFt = ReadSimToken(simtoken::kAltitudeFt);
  in.magVarDeg = ReadSimToken(simtoken::kMagneticVariation);
  in.efisModeCapt = systems->efisSettings[0].mode;
  in.efisModeFo = systems->efisSettings[1].mode;
  in.navRadio = FmcNavRadio(m.block);
  in.autoflight = m.block.autoflight();
  ScanNavaids(m.navArrays, in, systems->nearbyNavaids);
}

double BankFromToken(double token79) {
  const double bank = token79 > 180.0 ? token79 - 360.0 : token79;
  return std::fabs(bank);
}

GpwsInputs ReadGpwsInputs(const ModuleState& m, const SystemsRecord& systems, double radioAltitudeFt) {
  GpwsInputs in;
  in.radioAltitudeFt = radioAltitudeFt;
  in.verticalSpeedFpm = ReadSimToken(simtoken::kVerticalSpeed) * 0.7689;
  in.radioAltitudeRateFpm = m.surveillance.radioAltitudeRateFpm;
  in.calibratedAirspeedKt = Published().airData.calibratedAirspeed;
  in.bankDeg = BankFromToken(ReadSimToken(simtoken::kBank));
  in.glideslopeDeviation = ReadSimToken(simtoken::kGlideslopeDeviation);
  in.flap = ReadSimToken(simtoken::kFlapHandle);
  in.gear = ReadSimToken(simtoken::kGearHandle);
  if (const AlertRecord* alerts = m.block.alerts()) {
    in.flapOverride = alerts->gpwsFlapOverride != 0;
    in.gearOverride = alerts->gpwsGearOverride != 0;
  }
  in.decisionHeightFt = systems.decisionHeight;
  in.glideslopeInhibit = systems.glideslopeInhibit != 0;
  in.calloutsEnabled = (systems.optionBits & OPTION_RADIO_ALTITUDE_CALLOUTS) != 0;
  return in;
}

}  // namespace

void RegisterAurals(SoundControlService soundControl) {
  ModuleState& m = Module();
  RegisterAuralSounds(&m.surveillance.aurals, soundControl, m.instance);
}

void StopAllAurals() {
  ModuleState& m = Module();
  StopAuralSounds(&m.surveillance.aurals, m.soundControl);
}

void InitialiseAuralState() {
  ModuleState& m = Module();
  InitialiseAurals(&m.surveillance.aurals, m.soundControl);
}

void SurveillanceTick() {
  ModuleState& m = Module();
  SystemsRecord* systems = m.block.systems();
  if (systems == nullptr) return;
  const double token71 = ReadSimToken(simtoken::kLatitude);
  const double token72 = ReadSimToken(simtoken::kLongitude);
  const bool onGround = ReadSimToken(simtoken::kOnGround) == 1.0;
  const int32_t now = SurveillanceTickValue(ReadSimToken(simtoken::kTickCount));
  if (const SystemsServiceRecord* services = m.block.services(); services != nullptr && services->notReady != 0) {
    return;
  }
  SurveillanceState& s = m.surveillance;
  const double radioAltitudeFt = ReadSimToken(simtoken::kRadioAltitudeM) / 0.3048 - 17.0;
  if (s.firstTick) {
    s.previousRadioAltitudeFt = radioAltitudeFt;
    s.previousTick = now;
    s.previousToken71 = token71;
    s.previousToken72 = token72;
  }
  s.ownLat = static_cast<float>(LatitudeFromToken(token71));
  s.ownLon = static_cast<float>(LongitudeFromToken(token72));
  systems->polarRegion = (s.ownLat > 73.0f || s.ownLat < -60.0f) ? 1 : 0;

  if (s.firstTick || s.tickNumber % kScanEveryTicks == 0) ScanAroundAircraft(m, systems, radioAltitudeFt);

  // The rate over the ticks since the last tick, across the counter's wrap; a
  // paused counter keeps the last rate.
  const int32_t ticks = TicksBetween(now, s.previousTick);
  if (ticks > 0) s.radioAltitudeRateFpm = (radioAltitudeFt - s.previousRadioAltitudeFt) * 1080.0 / ticks;
  const bool positionChanged = token71 != s.previousToken71 || token72 != s.previousToken72;
  s.previousRadioAltitudeFt = radioAltitudeFt;
  s.previousTick = now;
  s.previousToken71 = token71;
  s.previousToken72 = token72;

  AuralState& aurals = s.aurals;
  if (systems->gpwsTestRequest == 1) {
    aurals.channels[AURAL_GPWS_TEST].request = 1;
    PlayAurals(&aurals, m.soundControl, now);
    systems->gpwsTestRequest = 0;
  }

  const ElectricalRecord* electrical = m.block.electrical();
  const bool leftBusPowered = electrical != nullptr && electrical->leftBusPower == kPowered;
  if (s.tickNumber % 2 == 0) RunTcasStep(m, systems, leftBusPowered, now);

  const bool slew = systems->slewActive != 0;
  if (!positionChanged || !leftBusPowered || onGround || slew) {
    SilenceGpws(&aurals, onGround, systems);
  } else {
    RunGpws(ReadGpwsInputs(m, *systems, radioAltitudeFt), &s.gpws, &aurals, systems);
  }
  PlayAurals(&aurals, m.soundControl, now);
  s.tickNumber = (s.tickNumber + 1) % kScanEveryTicks;
  s.firstTick = false;
}

}  // namespace acsys
