// Scenario commands on the FMC's routes as other modules read them: the legs of
// RTE 1, RTE 2 or the modification backup by name, in order.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddRouteCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
