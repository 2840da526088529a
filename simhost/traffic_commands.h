// Scenario commands for the simulator's other aircraft: a traffic world behind
// "ITrafficInfo", moved every frame on virtual time.
#pragma once

namespace sim {

class ScenarioRunner;

void AddTrafficCommands(ScenarioRunner& runner);

}  // namespace sim
