// The simulator folder as the modules expect it, laid out from the project's data
// folder and the built modules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// Copies into root:
//  - every line "SOURCE DESTINATION" of dataDir/simroot.map (SOURCE relative to
//    dataDir, or "$modules/NAME" for a built module; a SOURCE ending in '/' copies a
//    folder recursively), and
//  - every *.so of moduleDir into root/gauges/.
// False with *error when something could not be copied.
bool LayOutSimRoot(const std::filesystem::path& root, const std::filesystem::path& dataDir,
                   const std::filesystem::path& moduleDir, std::string* error);

// A new empty folder under the system's temporary folder.
std::filesystem::path MakeTempSimRoot();

}  // namespace sim
