// Planted for the test of the page and scratchpad check: not built.
#include "fmcore/state/fmc_module_state.h"

void SetsPage(FmcModule& m, FmcModule* p) {
  m.PageId = 3;
  p->PageId += 1;
  ++m.PageId;
  int32_t* where = &m.PageId;
  if (m.PageId == 3 && m.PageId != 4 && m.PageId <= 9) return;
  // m.PageId = 9;
  (void)where;
}
