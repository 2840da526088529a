// The hold pattern the guidance flies, published for the map display (128 bytes,
// stored in the state file).
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"

inline constexpr size_t HOLD_PATH_RECORD_BYTES = 128;

enum HoldPathState : int32_t {
  HOLD_STATE_ENTRY = 0,    // a teardrop or parallel entry path is flown
  HOLD_STATE_PATTERN = 1,  // the racetrack
  HOLD_STATE_EXIT = 2,     // EXIT HOLD armed
};

struct HoldPathRecord {
  int32_t state;  // HoldPathState
  uint8_t reserved4[4];
  double pointLat[6];  // P0..P5, degrees; P0..P3 used
  double pointLon[6];
  double distanceToFix;  // nm along the pattern
  int32_t phase;          // 1..4
  int32_t turnDirection;  // 0 right, 1 left
  float legLength;        // nm; 0 after an exit collapsed the pattern
  float turnLength;       // nm
};

AV_ASSERT_OFFSET(HoldPathRecord, state, 0);
AV_ASSERT_OFFSET(HoldPathRecord, pointLat, 8);
AV_ASSERT_OFFSET(HoldPathRecord, pointLon, 56);
AV_ASSERT_OFFSET(HoldPathRecord, distanceToFix, 104);
AV_ASSERT_OFFSET(HoldPathRecord, phase, 112);
AV_ASSERT_OFFSET(HoldPathRecord, turnDirection, 116);
AV_ASSERT_OFFSET(HoldPathRecord, legLength, 120);
AV_ASSERT_OFFSET(HoldPathRecord, turnLength, 124);
AV_ASSERT_SIZE(HoldPathRecord, HOLD_PATH_RECORD_BYTES);
