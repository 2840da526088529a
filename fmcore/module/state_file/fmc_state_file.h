// The FMC state file: the FMC's whole state written when the module unloads or the
// simulator saves a flight, and read back when the module loads or a saved flight
// is loaded, so that routes, performance data, page and scratchpad carry over.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"

enum StateFileKind : int32_t {
  STATE_FILE_DEFAULT = 0,  // FMCSTATE.dat in the aircraft's folder
  STATE_FILE_FLIGHT = 1,   // the ".FMC" file beside the flight file the systems module reports
};

// Writes the state whole or not at all (the previous file stays). A file the
// last load of that kind refused is first moved aside to NAME.refused; when it
// cannot be, nothing is written over it. A flight save clears the systems
// module's save request and posts "ERROR SAVING DATA" when there is no path or
// the file cannot be written.
void SaveFmcState(FmcModule& m, StateFileKind kind);

// Reads the state. A missing file leaves the cleared FMC; a refused one (that
// cannot be read, of a layout older than the oldest read, shorter than its
// version and leg counts need, or with a negative leg count) also posts "ERROR
// LOADING DATA" and is kept at the next save. Nothing of the FMC changes before
// the whole file has been checked. A flight load clears the systems module's
// load request.
void LoadFmcState(FmcModule& m, StateFileKind kind);
