// What a scenario asserts about a written file's content: a copy kept under a
// name to compare with later, texts it holds or lacks, and bytes at an offset.
#pragma once

#include <string>
#include <vector>

namespace sim {

class ScenarioRunner;

// file keep PATH NAME: the file's bytes now, kept under NAME.
bool KeepFile(const std::vector<std::string>& args, std::string* error);
// expect file PATH same NAME | contains "TEXT" | lacks "TEXT" | bytes OFFSET "HEX".
// False (with the error) when the words are not one of these forms.
bool ExpectFileContent(ScenarioRunner* runner, const std::vector<std::string>& args, std::string* error);

}  // namespace sim
