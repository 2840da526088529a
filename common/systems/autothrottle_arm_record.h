// Slot 5: the autothrottle arm switches.
#pragma once

#include "common/systems/record_layout.h"

struct AutothrottleArmRecord {
  uint8_t reserved_00[0x50];
  int32_t autothrottleArmLeft;  // non-zero: armed
  int32_t autothrottleArmRight;
};

AV_ASSERT_OFFSET(AutothrottleArmRecord, autothrottleArmLeft, 0x50);
AV_ASSERT_OFFSET(AutothrottleArmRecord, autothrottleArmRight, 0x54);
AV_ASSERT_SIZE(AutothrottleArmRecord, 0x58);
