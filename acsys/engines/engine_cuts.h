// Fuel and failure cuts: key events that stop the simulator's engines when their
// fuel is off, their tanks run dry or a failure cuts them.
#pragma once

#include "acsys/engines/engine_switches.h"
#include "acsys/engines/services_state.h"

namespace acsys {

inline constexpr uint32_t kEngineFuelCut[kEngineCount] = {0x101C3, 0x101C8};
inline constexpr uint32_t kTankEmptyEvents[2] = {0x103D5, 0x101A4};
inline constexpr int kFuelCutRepeatTicks = 5;

// Fuel switch cuts (every fifth tick while the condition holds) and the empty
// tank events; fuelQuantity is token 305.
void ApplyFuelCuts(const EngineSwitches switches[kEngineCount], double fuelQuantity,
                   ServicesState* state);

// Engines whose failure state cuts them, every tick.
void ApplyFailureCuts(const EngineSwitches switches[kEngineCount],
                      const SimEngineValues sim[kEngineCount]);

// The oil-loss limit of one engine, once per tick.
void ApplyOilLossLimit(int32_t failure, EngineModel* engine);

}  // namespace acsys
