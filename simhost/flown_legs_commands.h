// Scenario commands for the record of the legs a flight passes: started at
// activation with the route's legs, printed, and compared with that list.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddFlownLegCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
