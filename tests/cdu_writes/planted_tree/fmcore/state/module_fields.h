// Planted for the test of the page and scratchpad check: not built. Declarations
// with their initial values write nothing.
#pragma once

#include <cstdint>

struct Fields {
  int32_t PageId = 7;
  int32_t scratchpadLength = 0;
};
