// Seating.cfg: the seat map, holds, limits and current load of the program folder.
#pragma once

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

struct SeatingReadResult {
  bool found = false;              // the file was there
  bool backgroundRefused = false;  // `background` was not a plain file name
};

// Reads Seating.cfg into the state and then makes the stored configuration the
// selected one (with its recalculation). A missing file reads as all keys missing.
// Out-of-range counts are capped: at most 300 seats, at most five holds, never
// fewer than one of each; the hold array always has five entries.
SeatingReadResult ReadSeatingConfig(LoadState& s, FileStore& store);
SeatingReadResult ReadSeatingConfig(LoadState& s);

// Writes the current seat and hold weights and the selected configuration back;
// every other byte of the file stays. False when the file could not be replaced.
bool WriteSeatingConfig(const LoadState& s, FileStore& store);

}  // namespace setupdesk
