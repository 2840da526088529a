// Scenario commands on the FMC's routes as other modules read them: the legs of
// RTE 1, RTE 2 or the modification backup by name, in order.
#pragma once

#include <optional>
#include <string>

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

void AddRouteCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

// Where the LEGS page lists a leg: its sub-page (1 first) and line (1-5).
struct LegsPageLine {
  int page = 1, line = 1;
};
// The first leg of that name in RTE1, RTE2 or MODBACKUP, counted from leg 1 as
// the LEGS page lists them (a discontinuity takes a line); nullopt with *error
// when the route is not published or has no such leg.
std::optional<LegsPageLine> FindLegsPageLine(systems::SystemsPeer& peer, const std::string& routeName,
                                             const std::string& legName, std::string* error);

}  // namespace sim
