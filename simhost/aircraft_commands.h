// Scenario commands of the stand-in aircraft: starting it in the air or parked,
// the weather, terrain and clock, vertical commands, waiting for a condition, a
// flight log and the watch for values that are not finite. A scenario that never
// starts the aircraft runs as without these commands.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddAircraftCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
