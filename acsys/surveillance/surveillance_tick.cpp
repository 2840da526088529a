// The 500 ms work past the gate: the own position, the navaid scan every 3 s.
#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/nav/navaid_scan.h"
#include "acsys/surveillance/own_position.h"
#include "common/fmc/fmc_state_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr int32_t kScanEveryTicks = 6;  // 3 s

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
  in.altitudeFt = ReadToken(74);
  in.magVarDeg = ReadToken(82);
  in.efisModeCapt = systems->efisSettings[0].mode;
  in.efisModeFo = systems->efisSettings[1].mode;
  in.navRadio = FmcNavRadio(m.block);
  in.autoflight = m.block.autoflight();
  ScanNavaids(m.navArrays, in, systems->nearbyNavaids);
}

}  // namespace

void SurveillanceTick() {
  ModuleState& m = Module();
  SystemsRecord* systems = m.block.systems();
  if (systems == nullptr) return;
  const double token71 = ReadToken(71);
  const double token72 = ReadToken(72);
  if (const SystemsServiceRecord* services = m.block.services(); services != nullptr && services->notReady != 0) {
    return;
  }
  SurveillanceState& s = m.surveillance;
  s.ownLat = static_cast<float>(LatitudeFromToken(token71));
  s.ownLon = static_cast<float>(LongitudeFromToken(token72));
  systems->polarRegion = (s.ownLat > 73.0f || s.ownLat < -60.0f) ? 1 : 0;

  const double radioAltitudeFt = ReadToken(614) / 0.3048 - 17.0;
  if (s.firstTick || s.tickNumber % kScanEveryTicks == 0) ScanAroundAircraft(m, systems, radioAltitudeFt);
  s.tickNumber = (s.tickNumber + 1) % kScanEveryTicks;
  s.firstTick = false;
}

}  // namespace acsys
