// Scenario commands for the autopilot's mode control panel as the pilot uses
// it: the heading window, the roll mode buttons and the bank limit selector.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddAutopilotCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
