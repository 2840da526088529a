// Scenario commands of the stand-in aircraft: starting it in the air or parked,
// the weather, terrain and clock, vertical commands, waiting for a condition or
// for a point to come abeam, a flight log and the watch for values that are
// not finite. A scenario that never starts the aircraft runs as without these
// commands.
#pragma once

#include "simhost/scenario_values.h"

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

// Returns the values the commands read, the aircraft's among them, for other
// command families to name the same values.
ScenarioValues AddAircraftCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
