// The tick, position and CDU state kept beside the module state, back to their
// start values (tests, and a module started again in the same process).
#pragma once

void ResetTickAndCduState();
