/*
 * Holds the fixed data that ties each light to its panel variables, supply bus and simulator
 * light, and decides whether a bus can feed a light. The other light code and the mailbox look
 * rows up by index, so the tables themselves carry no state. BusCondition is evaluated afresh on
 * each call from the electrical record it is given.
 */
#include "acsys/lights/light_table.h"

#include "common/sim/sim_tokens.h"
#include "common/systems/electrical_record.h"

namespace acsys {
namespace {

// Rows are found by position, so they must stay in LightIndex order. A zero token and event mark a
// light without a simulator light; the taxi and landing rows repeat one token because several
// switches share it.
constexpr LightEntry kLights[kLightCount] = {
    {"MRVNLightOvrdSwitch", "MRVNLightOvrdPower", LightBus::kLeft, simtoken::kPanelLights.id, 0x100D6},
    {"MRVNLightNavSwitch", "MRVNLightNavPower", LightBus::kRight, simtoken::kNavigationLights.id, 0x1034B},
    {"MRVNLightBeaconSwitch", "MRVNLightBeaconPower", LightBus::kRight, simtoken::kBeaconLights.id, 0x102BF},
    {"MRVNLightStrobeSwitch", "MRVNLightStrobePower", LightBus::kLeft, simtoken::kStrobeLights.id, 0x10018},
    {"MRVNLightWingSwitch", "MRVNLightWingPower", LightBus::kRightNotShed, simtoken::kWingLights.id, 0x1034A},
    {"MRVNLightRecogSwitch", "MRVNLightRecogPower", LightBus::kRightNotShed, simtoken::kRecognitionLights.id, 0x10349},
    {"MRVNLightPanelSwitch", "MRVNLightPanelPower", LightBus::kLeft, 0, 0},
    {"MRVNLightPedestalSwitch", "MRVNLightPedestalPower", LightBus::kLeft, 0, 0},
    {"MRVNLightTaxiSwitch", "MRVNLightTaxiPower", LightBus::kLeft, kTaxiLightToken, kTaxiLightToggle},
    {"MRVNLightTurnLSwitch", "MRVNLightTurnLPower", LightBus::kLeft, kTaxiLightToken, kTaxiLightToggle},
    {"MRVNLightTurnRSwitch", "MRVNLightTurnRPower", LightBus::kRight, kTaxiLightToken, kTaxiLightToggle},
    {"MRVNLightLLLeftSwitch", "MRVNLightLLLeftPower", LightBus::kLeftNotShed, kLandingLightToken,
     kLandingLightToggle},
    {"MRVNLightLLRightSwitch", "MRVNLightLLRightPower", LightBus::kRightNotShed, kLandingLightToken,
     kLandingLightToggle},
    {"MRVNLightLLNoseSwitch", "MRVNLightLLNosePower", LightBus::kLeftNotShed, kLandingLightToken,
     kLandingLightToggle},
};

constexpr const char* kRmiVariables[kRmiSwitchVariableCount] = {
    "MRVNRMICaptLSwitch", "MRVNRMICaptRSwitch", "MRVNRMIFOLSwitch", "MRVNRMIFORSwitch"};

}  // namespace

// The index is not checked: callers must keep it within 0 to kLightCount - 1.
const LightEntry& Light(int index) { return kLights[index]; }

const char* RmiSwitchVariable(int index) { return kRmiVariables[index]; }

bool BusCondition(LightBus bus, const ElectricalRecord* e) {
  if (e == nullptr) return false;
  const bool left = e->leftBusPower == ELECTRICAL_POWERED;
  const bool right = e->rightBusPower == ELECTRICAL_POWERED;
  switch (bus) {
    case LightBus::kLeft:
      return left;
    case LightBus::kRight:
      return right;
    case LightBus::kLeftNotShed:
      // A powered bus is not enough for these lights: load shedding on that side turns them off
      // while kLeft lights stay lit.
      return left && e->leftShed == 0;
    case LightBus::kRightNotShed:
      return right && e->rightShed == 0;
  }
  return false;
}

}  // namespace acsys
