// The gate of every timer tick: the simulator's ambient pressure (token 348)
// reads exactly 0 until the simulation runs.
#pragma once

#include "common/sim/sim_tokens.h"

namespace acsys {

inline constexpr int kAmbientPressureToken = simtoken::kAmbientPressure.id;

// Refreshes token 348; false while it reads 0.
bool SimulationRunning();

}  // namespace acsys
