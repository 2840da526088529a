// Slot 4: the APU selector.
#pragma once

#include "common/systems/record_layout.h"

struct ApuRecord {
  uint8_t reserved_00[0x14];
  int32_t apuSelector;  // 0 off, 1 on, 2 start, 3 off
};

AV_ASSERT_OFFSET(ApuRecord, apuSelector, 0x14);
AV_ASSERT_SIZE(ApuRecord, 0x18);
