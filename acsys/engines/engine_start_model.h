// The engine start model that replaces the simulator's own: motoring, ignition
// and light-off while the simulator reports no combustion, then filters that
// follow the simulator's values once the engine runs.
#pragma once

#include <cstdint>

#include "acsys/engines/engine_switches.h"
#include "acsys/engines/services_state.h"

namespace acsys {

struct EngineConditions {
  bool onGround = true;
  double inletTemperature = 0;    // T2, deg C
  double calibratedAirspeed = 0;  // kt
  int32_t tickNow = 0;            // the 18 Hz tick counter
};

// Key events that move the simulator's engines.
inline constexpr uint32_t kEngineSwitchToggle[kEngineCount] = {0x102FC, 0x102FD};
inline constexpr uint32_t kEngineLightOff[kEngineCount] = {0x1017F, 0x10180};
inline constexpr uint32_t kLightOffValue = 16383;

// One tick of one engine (side 0 left, 1 right), the step after it included.
void StepEngineModel(int side, const EngineSwitches& switches, const SimEngineValues& sim,
                     const EngineConditions& conditions, EngineModel* engine);

// x moves toward its target by (target - x) / k.
void MoveToward(float* x, float target, double k);

}  // namespace acsys
