// One pilot's clock: elapsed time and chronograph, in hours of simulator time.
#pragma once

#include "common/systems/record_layout.h"

struct ClockBlock {
  int32_t etRunning;
  int32_t chrState;  // 0 reset, 1 running, 2 held
  float etHours;
  float chrHours;
  float etStart;
  float chrStart;
};

AV_ASSERT_OFFSET(ClockBlock, etRunning, 0);
AV_ASSERT_OFFSET(ClockBlock, chrState, 4);
AV_ASSERT_OFFSET(ClockBlock, etHours, 8);
AV_ASSERT_OFFSET(ClockBlock, chrHours, 12);
AV_ASSERT_OFFSET(ClockBlock, etStart, 16);
AV_ASSERT_OFFSET(ClockBlock, chrStart, 20);
AV_ASSERT_SIZE(ClockBlock, 24);
