// Where the FMC state file lives: the default file in the aircraft's folder under
// the simulator folder, and the per-flight file beside the simulator's flight file.
#pragma once

#include <cstddef>
#include <string>

inline constexpr const char* STATE_FILE_MAKER_FOLDER = ".\\Marovan Didededivod";
inline constexpr const char* STATE_FILE_AIRCRAFT_FOLDER = ".\\Marovan Didededivod\\B767-300";
inline constexpr const char* DEFAULT_STATE_FILE_PATH = ".\\Marovan Didededivod\\B767-300\\FMCSTATE.dat";

// Creates the maker's and the aircraft's folders when missing; false when one can
// neither be created nor found.
bool MakeStateFileFolders();

// The per-flight file of a flight file path held in a field of `size` bytes: the
// path with the extension of its last component replaced by ".FMC", or ".FMC"
// appended when that component has none. Empty when the field is empty or holds
// no terminator (a cut path would name another file).
std::string FlightStateFilePath(const char* flightFilePath, size_t size);
