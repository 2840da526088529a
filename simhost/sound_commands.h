// Scenario commands over the systems module's sound log: a mark, the sequence of
// sounds played since it and when a given sound played.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddSoundCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
