// Planted for the test of the page and scratchpad check: not built.
#include "fmcore/state/fmc_module_state.h"

bool ReadsPage(const FmcModule& m, const FmcModule* p) {
  const bool onList = m.PageId == 12;
  return onList || p->PageId > 3;  // m.PageId in a comment
}

// A name that only ends in PageId is another name.
int32_t OtherName(int32_t previousPageId) { return previousPageId; }
