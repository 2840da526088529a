// Planted for the test of the page and scratchpad check: not built. The CDU
// changes the page and the scratchpad.
#include <cstring>

#include "fmcore/state/fmc_module_state.h"

void ShowsPage(FmcModule& m) {
  m.PageId = 8;
  std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
  m.scratchpadLength = 0;
}
