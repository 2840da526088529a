// The project's pinned font set-up (host/gfx/fonts.conf) for simhost: fontconfig
// reads FONTCONFIG_FILE once, at its first use, so simhost names the file before
// anything draws. Without it the system's set-up is read, whose fonts differ from
// machine to machine (and which leaks under the address sanitizer).
#pragma once

#include <filesystem>
#include <vector>

namespace sim {

// Where the file is looked for: in the source folder this program was built from,
// then beside the data folder (dataDir/../host/gfx/fonts.conf).
std::vector<std::filesystem::path> PinnedFontsCandidates(const std::filesystem::path& dataDir);

// When FONTCONFIG_FILE is not set, sets it to the first candidate that exists.
// Returns the file fontconfig will read: the user's, the one set, or empty.
std::filesystem::path UsePinnedFonts(const std::vector<std::filesystem::path>& candidates);

}  // namespace sim
