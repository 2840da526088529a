// The mode word of the alternate airports block as the modification cycle sees it:
// DIVERT makes a route modification (mode 2); its EXEC tells the systems module
// and marks the divert active (3); ERASE or cancelling it returns to automatic.
#pragma once

#include <cstdint>

enum AltnMode : int32_t {
  ALTN_AUTO = 0,
  ALTN_SELECTED = 1,
  ALTN_DIVERT_MOD = 2,
  ALTN_DIVERT_ACT = 3,
};
