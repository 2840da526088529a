#include "acsys/frame/simulation_gate.h"

#include "acsys/frame/panel_helpers.h"
#include "common/sim/sim_token_read.h"

namespace acsys {

bool SimulationRunning() { return ReadSimVariable(kAmbientPressureToken) != 0.0; }

}  // namespace acsys
