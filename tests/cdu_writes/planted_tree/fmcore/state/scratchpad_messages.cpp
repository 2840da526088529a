// Planted for the test of the page and scratchpad check: not built. The message
// service writes the scratchpad.
#include <cstring>

#include "fmcore/state/fmc_module_state.h"

void PostsMessage(FmcModule& m) {
  std::memset(m.savedScratchpad, 0, SCRATCHPAD_SIZE);
  m.scratchpadLength = 0;
}
