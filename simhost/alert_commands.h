// Scenario commands for the crew alert list the systems module keeps: entries
// with their level and text, and an empty list.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddAlertCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
