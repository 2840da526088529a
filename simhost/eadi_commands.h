// Scenario commands for the attitude display's inputs that acsys publishes
// when it is loaded: a stand-in TCAS advisory for scenarios without acsys.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddEadiCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
