// Slot 7: start air available to each engine.
#pragma once

#include "common/systems/record_layout.h"

struct EngineStartRecord {
  uint16_t startAirLeft;
  uint16_t startAirRight;
};

AV_ASSERT_OFFSET(EngineStartRecord, startAirLeft, 0);
AV_ASSERT_OFFSET(EngineStartRecord, startAirRight, 2);
AV_ASSERT_SIZE(EngineStartRecord, 4);
