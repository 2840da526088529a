// Planted for the test of the page and scratchpad check: not built.
#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "fmcore/state/fmc_module_state.h"

void WritesScratchpad(FmcModule& m, char* copy) {
  std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
  std::snprintf(m.savedScratchpad, SCRATCHPAD_SIZE, "%d", 1);
  m.scratchpadLength = 0;
  m.Scratchpad[0] = 'A';
  fixedtext::Copy(m.Scratchpad, "X");
  std::memcpy(copy, m.Scratchpad, SCRATCHPAD_SIZE);
  const bool empty = m.Scratchpad[0] == '\0' && m.scratchpadLength == 0;
  (void)empty;
}
