// Scenario commands for the FMC's CDU: key-pad presses by key name (each
// followed by one FMC tick, so that typed text arrives one key per tick), the
// screen as the pilot reads it, and a stand-in for the air data record that
// acsys publishes, without which the FMC's main tick waits.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

// The centre of a key of the CDU key pad, in key pad image pixels. Names: "1L".."6R",
// "INIT_REF", "RTE", "DEP_ARR", "VNAV", "FIX", "LEGS", "HOLD", "PROG", "INOP",
// "EXEC", "MENU", "NAV_RAD", "PREV_PAGE", "NEXT_PAGE", "BRT_UP", "BRT_DOWN",
// "0".."9", ".", "+/-", "A".."Z", "SP", "DEL", "/", "CLR".
std::optional<std::pair<int, int>> CduKeypadPoint(const std::string& name);

void AddCduCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
