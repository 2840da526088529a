// Slot 6: the two bleed states; above 0 means on.
#pragma once

#include "common/systems/record_layout.h"

struct BleedAirRecord {
  uint8_t reserved_00[0x0c];
  int32_t bleedState1;
  int32_t bleedState2;
};

AV_ASSERT_OFFSET(BleedAirRecord, bleedState1, 0x0c);
AV_ASSERT_OFFSET(BleedAirRecord, bleedState2, 0x10);
AV_ASSERT_SIZE(BleedAirRecord, 0x14);
