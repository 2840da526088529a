// One side's EFIS control panel settings, two of them in SystemsRecord.
#pragma once

#include "common/systems/record_layout.h"

enum EfisMode : int32_t {
  EFIS_MODE_BLANK = 0,
  EFIS_MODE_ILS = 1,
  EFIS_MODE_VOR = 2,
  EFIS_MODE_VOR_EXPANDED = 3,
  EFIS_MODE_ILS_EXPANDED = 4,
  EFIS_MODE_MAP = 5,
  EFIS_MODE_PLAN = 6,
};

struct EfisSettings {
  int32_t mode;        // EfisMode
  int32_t rangeIndex;  // range = 10 x 2^index nm
  int32_t mapOptions;  // map option bits
  int32_t tfcSwitch;
  int32_t reserved[2];
};

AV_ASSERT_OFFSET(EfisSettings, mode, 0);
AV_ASSERT_OFFSET(EfisSettings, rangeIndex, 4);
AV_ASSERT_OFFSET(EfisSettings, mapOptions, 8);
AV_ASSERT_OFFSET(EfisSettings, tfcSwitch, 12);
AV_ASSERT_SIZE(EfisSettings, 24);
