// Aircraft.cfg: counting the aircraft variants and writing the load into the file
// the simulator (and acsys) read at the next aircraft load.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;
class IniDocument;

inline constexpr int kMaxVariants = 1000;
inline constexpr std::string_view kAircraftListError = "Error in the get_aircraft_list sub routine";

// firstFreeVariant := the lowest N whose [fltsim.N] has no title (the scan ends
// at the second untitled N); unchanged when all 1000 have titles.
void ScanAircraftVariants(LoadState& s, const IniDocument& doc);
// Scans the file at `path` (the program folder's Aircraft.cfg when empty). False
// when the file exists but cannot be read; the caller shows kAircraftListError.
bool get_aircraft_list(LoadState& s, const std::filesystem::path& path, FileStore& store);
bool get_aircraft_list(LoadState& s, const std::filesystem::path& path);

// Writes the efficiency factor, empty weight, station loads and the variants'
// descriptions: into the program folder's file, and with the sibling-folder option
// into the sibling aircraft folder's file as well. Each file is edited in memory
// and replaced whole. Each file's variants are counted just before it is written.
// A hold without a usable station text keeps its old line; `linesLeft` gets one
// sentence per such line. Returns the files that could not be written.
std::vector<std::filesystem::path> WriteAircraftConfig(LoadState& s, FileStore& store,
                                                       std::vector<std::string>* linesLeft = nullptr);

}  // namespace setupdesk
