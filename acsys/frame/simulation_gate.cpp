#include "acsys/frame/simulation_gate.h"

#include "acsys/frame/panel_helpers.h"

namespace acsys {

bool SimulationRunning() { return ReadToken(kAmbientPressureToken) != 0.0; }

}  // namespace acsys
