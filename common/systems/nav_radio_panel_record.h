// Slot 27: the NAV radio control panel (frequencies and courses per side).
#pragma once

#include "common/systems/record_layout.h"

struct NavRadioPanelRecord {
  uint8_t reserved_00[0x50];
  int32_t leftMhz;  // whole MHz
  int32_t rightMhz;
  double leftHundredths;  // hundredths of a MHz
  double rightHundredths;
  int32_t leftCourse;  // degrees
  int32_t rightCourse;
};

AV_ASSERT_OFFSET(NavRadioPanelRecord, leftMhz, 0x50);
AV_ASSERT_OFFSET(NavRadioPanelRecord, rightMhz, 0x54);
AV_ASSERT_OFFSET(NavRadioPanelRecord, leftHundredths, 0x58);
AV_ASSERT_OFFSET(NavRadioPanelRecord, rightHundredths, 0x60);
AV_ASSERT_OFFSET(NavRadioPanelRecord, leftCourse, 0x68);
AV_ASSERT_OFFSET(NavRadioPanelRecord, rightCourse, 0x6c);
AV_ASSERT_SIZE(NavRadioPanelRecord, 0x70);
