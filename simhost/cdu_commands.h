// Scenario commands for the FMC's CDU: key-pad presses by key name (each
// followed by one FMC tick, so that typed text arrives one key per tick), the
// screen as the pilot reads it, and a stand-in for the air data record that
// acsys publishes, without which the FMC's main tick waits.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct CduScreenBuffer;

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

// Row r laid out as the pilot reads it: 24 columns, cell 0 from the left edge,
// cell 4 ending at the right edge, cells 1-3 placed by their alignment about
// their quarter of the width, large and small text alike; boxes as '#', the
// degree sign as 0xB0. Texts that would touch or overlap are set one blank apart
// (the row grows past 24 columns when they cannot all fit). Trailing blanks are
// cut.
std::string CduScreenRow(const CduScreenBuffer& screen, int row);

void AddCduCommands(ScenarioRunner& runner, systems::SystemsPeer& peer);

}  // namespace sim
