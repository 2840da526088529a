// Planted for the test of the page and scratchpad check: not built. The module
// reads the page shown and hands it down.
#include "fmcore/state/fmc_module_state.h"

void Refresh(FmcModule& m, int32_t pageShown);

void Tick(FmcModule& m) { Refresh(m, m.PageId); }
