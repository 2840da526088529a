// The FMC state file of a saved flight, as the systems module's save and load
// requests ask for it: the FMC's whole state (scratchpad, page, records, routes,
// work areas) written beside the flight file and read back with the flight.
#pragma once

#include "fmcore/state/fmc_module_state.h"

// Writes the FMC's state to the flight's state file; clears the save request.
void SaveFlightFmcState(FmcModule& m);
// Reads it back from the flight's state file; clears the load request.
void LoadFlightFmcState(FmcModule& m);
