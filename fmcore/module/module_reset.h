// The module's state back to its start values (tests, and a module loaded again
// in the same process).
#pragma once

// Frees every leg of the six routes and the procedure page lists and returns the
// instance to its state before ModuleInit, with the state below.
void ResetFmcModule();
// The tick, position and CDU state kept beside the module state.
void ResetTickAndCduState();
