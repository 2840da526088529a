// Scenario commands on the simulator folder's files: whether a file is there and
// how long it is, damage for tests (cut a file, change one byte), and the file
// fault switch of the Windows stand-in (refused creates, replaces and deletes).
#pragma once

namespace sim {

class ScenarioRunner;

void AddFileCommands(ScenarioRunner& runner);

}  // namespace sim
