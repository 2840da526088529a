#include "peers/systems/starting_values.h"

#include <initializer_list>

#include "common/systems/systems_block.h"
#include "peers/systems/roll_autopilot.h"

namespace systems {

namespace {

constexpr int32_t kFullBrightness = 32;
// Both EFIS panels start in MAP at the 40 nm range.
constexpr int32_t kStartEfisMode = EFIS_MODE_MAP;
constexpr int32_t kStartRangeIndex = 2;
constexpr int32_t kTcasTaRa = 2;
constexpr int32_t kVorAutoTuning = 1;
constexpr int32_t kNoDecisionHeight = -1;
constexpr int32_t kNoPayloadOverride = -1;

// No solution yet: the aligned units take the aircraft's position at the first tick.
void StartIrs(IrsRecord& irs) {
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    irs.irsMode[unit] = IRS_MODE_NAV;
    irs.irsHeadingBias[unit] = IRS_UNIT_HEADING_BIAS_NONE;
    irs.irsHeading[unit] = IRS_UNIT_HEADING_NONE;
    irs.irsLatitude[unit] = IRS_UNIT_POSITION_NONE;
    irs.irsLongitude[unit] = IRS_UNIT_POSITION_NONE;
  }
  irs.irsSourceCapt = 0;
  irs.irsSourceFo = IRS_COUNT - 1;
}

void StartSystems(SystemsRecord& systems) {
  for (EfisSettings& side : systems.efisSettings) {
    side.mode = kStartEfisMode;
    side.rangeIndex = kStartRangeIndex;
  }
  systems.eadiBrightness = kFullBrightness;
  systems.ehsiBrightness = kFullBrightness;
  systems.eicasBrightness = kFullBrightness;
  systems.decisionHeight = kNoDecisionHeight;
  systems.payloadOverride = kNoPayloadOverride;
  systems.tcasMode = kTcasTaRa;
}

}  // namespace

void SetElectricalPower(ElectricalRecord& electrical, int32_t state) {
  for (int32_t* power : {&electrical.leftBusPower, &electrical.rightBusPower,
                         &electrical.adf2BusPower, &electrical.cduLightPower,
                         &electrical.displayPowerCapt, &electrical.displayPowerFo}) {
    *power = state;
  }
}

void ApplyStartingValues(const SystemsBlock& block) {
  if (ElectricalRecord* electrical = block.electrical()) SetElectricalPower(*electrical, ELECTRICAL_POWERED);
  if (IrsRecord* irs = block.irs()) StartIrs(*irs);
  if (SystemsRecord* systems = block.systems()) StartSystems(*systems);
  if (AutoflightRecord* autoflight = block.autoflight()) {
    autoflight->vorTuneModeLeft = kVorAutoTuning;
    autoflight->vorTuneModeRight = kVorAutoTuning;
    autoflight->lnavCommand = kLnavCommandNone;
  }
  if (SystemsServiceRecord* services = block.services()) services->notReady = 0;
}

}  // namespace systems
