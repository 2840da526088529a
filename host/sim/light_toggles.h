// The simulator's own lights: each toggle key event flips its light's state
// token, so that a module keeping the lights in step sees its toggle take hold.
#pragma once

namespace sim {

class Simulator;

void InstallLightToggles(Simulator& simulator);

}  // namespace sim
