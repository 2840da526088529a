// The FMC's state as the state file holds it: taken from the module for a save,
// and put back for a load with every value that indexes or sizes something
// bounded and every text terminated.
#pragma once

#include "common/fmc/fmc_state_file_codec.h"
#include "fmcore/state/fmc_module_state.h"

// The module's state; each route with its legs from leg 1 (at most its legCount).
void TakeStateFileContent(const FmcModule& m, FmcStateFileContent& content);

// Replaces the module's state by the file's: the routes are rebuilt from their
// stored legs (the module's routes must be cleared before), the IDENT texts read
// again and the stored pointer words replaced by the module's records.
void PutStateFileContent(FmcModule& m, FmcStateFileContent& content);
