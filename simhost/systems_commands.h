// Scenario commands that reach the systems module: starting and stopping it with
// its failure switches, the command mailbox, key assignments, power, IRS, flight
// save and load requests, record fields by name and the CDU screen.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

// Starts the peer (the simulator loads the systems module before any gauge) and
// adds its commands to the runner.
void AddSystemsCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
