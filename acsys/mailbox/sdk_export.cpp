/*
 * Copies the flight deck's state into the export record, converting units and state numbers to the
 * form its clients read. FillSdkExport needs both the export and the systems record; after that
 * its four steps fill separate fields, so their order does not matter. The FMC step depends on
 * optional records and skips the fields of one that is absent, while the other steps write all
 * their fields on each pass.
 */
#include "acsys/mailbox/sdk_export.h"

#include <cstring>

#include "acsys/frame/outside_value.h"
#include "acsys/frame/panel_helpers.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/perf/takeoff_stab_trim.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr size_t kFlightNumberChars = 9;  // the tenth byte is the terminator

// Hours to whole seconds: 0.5 h gives 1800. The product is formed in double, and SaturatedInt
// bounds the result.
int32_t Seconds(float hours) { return SaturatedInt(static_cast<double>(hours) * 3600.0); }

// Chronograph states run 1 running, 2 held; clients read 2 running, 1 held.
int32_t ChronographState(const ClockBlock& c) {
  if (c.chrState == 1) return 2;
  if (c.chrState == 2) return 1;
  return 0;
}
// A stopped timer reads 1 if it has a start time and 0 if it has none.
int32_t ElapsedState(const ClockBlock& c) {
  if (c.etRunning != 0) return 2;
  return c.etStart != 0.0f ? 1 : 0;
}

// States 3 and 4 read the route from modBackup instead of rte1 or rte2. Any other state gives
// null, and the caller then leaves the route fields alone.
const RouteRecord* FlownRoute(const FmcPointerTable& pointers, const FmcStateRecord& state) {
  switch (state.activeRouteState) {
    case 1: return pointers.rte1;
    case 2: return pointers.rte2;
    case 3:
    case 4: return pointers.modBackup;
    default: return nullptr;
  }
}

void ExportSwitches(const SystemsRecord& s, SdkExportRecord& x) {
  x.captMapOptions = s.efisSettings[0].mapOptions;
  x.captEfisMode = s.efisSettings[0].mode;
  x.captRangeIndex = s.efisSettings[0].rangeIndex;
  x.foMapOptions = s.efisSettings[1].mapOptions;
  x.foEfisMode = s.efisSettings[1].mode;
  x.foRangeIndex = s.efisSettings[1].rangeIndex;
  // The sizes come from the export arrays, so the record's arrays must be at least as long and
  // have the same element type.
  std::memcpy(x.lightSwitches, s.lightSwitches, sizeof x.lightSwitches);
  std::memcpy(x.rmiSwitches, s.rmiSwitches, sizeof x.rmiSwitches);
  x.magTrueSwitch = s.magTrueSwitch;
}

void ExportFmc(const SystemsBlock& block, SdkExportRecord& x) {
  const FmcPointerTable* pointers = block.fmcPointers();
  if (pointers == nullptr) return;
  const ElectricalRecord* electrical = block.electrical();
  // Both CDU lights go dark without light power, even while an execute or message is pending.
  const bool lightPower = electrical != nullptr && electrical->cduLightPower != 0;
  if (const FmcStateRecord* state = pointers->fmcState) {
    x.execLight = state->pendingExec != 0 && lightPower ? 1 : 0;
    x.msgLight = state->messageShown != 0 && lightPower ? 1 : 0;
    // Cleared first because the copy stops at the end of the text: "AB12" written over "ABC1234"
    // would otherwise read "AB12234".
    std::memset(x.flightNumber, 0, sizeof x.flightNumber);
    std::memcpy(x.flightNumber, state->flightNumber, strnlen(state->flightNumber, kFlightNumberChars));
    if (const RouteRecord* route = FlownRoute(*pointers, *state)) {
      // A runway length of 0 is taken as no runway selected, and the elevation is then exported as
      // 0.
      x.destinationElevation = route->destRunway.runwayLength != 0 ? route->destRunway.elevation : 0;
      std::memcpy(x.destination, route->destination, sizeof x.destination);
      std::memcpy(x.origin, route->origin, sizeof x.origin);
    }
  }
  if (const PerfRecord* perf = pointers->perfAct) {
    x.cruiseAltitude = perf->cruiseAltitude;
    x.topOfDescentDistance = SaturatedInt(perf->todDistance);
    x.transitionAltitude = perf->transitionAltitude;
    x.destinationEta = perf->destinationTime;
  }
}

void ExportThrustAndWeights(const SystemsRecord& s, const PerformanceModel& model, const AirDataRecord& air,
                            SdkExportRecord& x) {
  x.thrustReferenceMode = s.thrustReferenceMode;
  x.derate = s.derate;
  x.n1Limit = s.n1Limit;
  // Reports the limit once the first engine is within 1 of it, else 0. With a limit of 95.5 that
  // starts at an N1 of 94.5; limits of 60 or less never report.
  x.n1LimitReached = s.n1Limit > 60.0f && s.engineN1[0] >= s.n1Limit - 1.0f ? SaturatedInt(s.n1Limit) : 0;
  // A negative override means none is set, so an override of 0 is a real, empty payload.
  const double payload = s.payloadOverride >= 0 ? s.payloadOverride : model.payloadTotal;
  x.zeroFuelWeight = SaturatedInt(payload + model.emptyWeight);
  x.payloadAft = SaturatedInt(model.payloadAft);
  x.payloadForward = SaturatedInt(model.payloadForward / 168.0);
  // The token's fraction becomes a percentage, 0.25 giving 25, and the trim calculation below
  // takes the same scaled value.
  const double cg = ReadSimToken(simtoken::kCentreOfGravity) * 100.0;
  x.centerOfGravity = static_cast<float>(cg);
  x.takeoffStabTrim = static_cast<float>(TakeoffStabTrim(cg, air.grossWeight));
  x.exportWord1 = s.exportWord1;
  x.exportWord2 = s.exportWord2;
}

void ExportClocks(const SystemsRecord& s, SdkExportRecord& x) {
  const ClockBlock& capt = s.clocks[0];
  const ClockBlock& fo = s.clocks[1];
  x.captChronographSeconds = Seconds(capt.chrHours);
  x.foChronographSeconds = Seconds(fo.chrHours);
  x.captElapsedSeconds = Seconds(capt.etHours);
  x.foElapsedSeconds = Seconds(fo.etHours);
  x.captChronographState = ChronographState(capt);
  x.foChronographState = ChronographState(fo);
  x.captElapsedState = ElapsedState(capt);
  x.foElapsedState = ElapsedState(fo);
}

}  // namespace

void FillSdkExport(const SystemsBlock& block, const PerformanceModel& model, const AirDataRecord& air) {
  SdkExportRecord* x = block.sdkExport();
  const SystemsRecord* s = block.systems();
  if (x == nullptr || s == nullptr) return;
  ExportSwitches(*s, *x);
  ExportFmc(block, *x);
  ExportThrustAndWeights(*s, model, air, *x);
  ExportClocks(*s, *x);
}

}  // namespace acsys
