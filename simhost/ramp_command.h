// The "ramp" scenario command: a token moves linearly over virtual time, set
// every frame, so that a descent, a bank or the aircraft's movement can be
// scripted without a flight model.
#pragma once

namespace sim {

class ScenarioRunner;

void AddRampCommand(ScenarioRunner& runner);

}  // namespace sim
