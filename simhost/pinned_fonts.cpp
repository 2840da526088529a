/*
 * Settles the font set-up in a fixed order: a non-empty FONTCONFIG_FILE wins, then the first
 * candidate that is a regular file; with neither, the environment stays as it was.
 */
#include "simhost/pinned_fonts.h"

#include <cstdlib>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

std::vector<fs::path> PinnedFontsCandidates(const fs::path& dataDir) {
  return {fs::path(AV_PINNED_FONTS_FILE), dataDir / ".." / "host" / "gfx" / "fonts.conf"};
}

fs::path UsePinnedFonts(const std::vector<fs::path>& candidates) {
  if (const char* set = std::getenv("FONTCONFIG_FILE"); set != nullptr && *set != '\0') return set;
  for (const fs::path& file : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    // Told to overwrite, because the variable may exist but be empty.
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
    return file;
  }
  return {};
}

}  // namespace sim
