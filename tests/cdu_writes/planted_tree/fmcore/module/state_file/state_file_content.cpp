// Planted for the test of the page and scratchpad check: not built. The state
// file's restore writes both.
#include <cstring>

#include "fmcore/state/fmc_module_state.h"

void Restore(FmcModule& m, const char* scratchpad, int32_t page) {
  std::memcpy(m.Scratchpad, scratchpad, SCRATCHPAD_SIZE);
  m.PageId = page;
}
