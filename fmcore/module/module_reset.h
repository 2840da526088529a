// The module's state back to its start values (tests, and a module loaded again
// in the same process).
#pragma once

#include "fmcore/state/fmc_module_state.h"

// Frees every leg of the six routes, the procedure page lists and the navigation
// database and returns every part of the state to its value before ModuleInit.
void ResetFmcModule(FmcModule& m);
