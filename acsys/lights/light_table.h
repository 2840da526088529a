// The flight deck's exterior and panel lights: their named panel variables, the
// bus each needs to be lit, and the simulator light each one drives.
#pragma once

#include <cstdint>

#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"

struct ElectricalRecord;

namespace acsys {

enum LightIndex : int {
  kLightOvrd = 0,
  kLightNav,
  kLightBeacon,
  kLightStrobe,
  kLightWing,
  kLightRecog,
  kLightPanel,
  kLightPedestal,
  kLightTaxi,
  kLightTurnL,
  kLightTurnR,
  kLightLandingLeft,
  kLightLandingRight,
  kLightLandingNose,
  kLightCount
};

enum class LightBus { kLeft, kRight, kLeftNotShed, kRightNotShed };

struct LightEntry {
  const char* switchVariable;
  const char* powerVariable;
  LightBus bus;
  GAUGE_TOKEN simToken;  // 0: no simulator light of its own
  ID32 toggleEvent;
};

const LightEntry& Light(int index);

constexpr int kRmiSwitchVariableCount = 4;
// Captain L, captain R, first officer L, first officer R.
const char* RmiSwitchVariable(int index);
inline constexpr const char* kMagTrueSwitchVariable = "MRVMagTrueSwitch";

// Simulator lights shared by several switches, and the one that follows AC power.
inline constexpr GAUGE_TOKEN kTaxiLightToken = simtoken::kTaxiLights.id;
inline constexpr ID32 kTaxiLightToggle = 0x102C0;
inline constexpr GAUGE_TOKEN kLandingLightToken = simtoken::kLandingLights.id;
inline constexpr ID32 kLandingLightToggle = 0x100D7;
inline constexpr GAUGE_TOKEN kAcPowerLightToken = simtoken::kAcPowerLight.id;
inline constexpr ID32 kAcPowerLightToggle = 0x10348;

// The bus condition of a light; a null record powers nothing.
bool BusCondition(LightBus bus, const ElectricalRecord* electrical);

}  // namespace acsys
