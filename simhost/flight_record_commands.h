// Scenario commands of the flight recorder: "flight-record start|stop|log|
// summary" and the "expect flight ..." checks of the recorded flight.
#pragma once

#include "simhost/scenario_values.h"

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

// values: the aircraft the recorder samples (from AddAircraftCommands).
void AddFlightRecordCommands(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values);

}  // namespace sim
