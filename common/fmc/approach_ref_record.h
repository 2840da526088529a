// APPROACH REF page data, published for the displays (112 bytes, stored in the
// state file).
#pragma once

#include <cstdint>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/record_layout.h"

inline constexpr size_t APPROACH_REF_RECORD_BYTES = 112;

struct ApproachRefRecord {
  float grossWeight;      // thousand lb; the FMC gross weight unless entered
  int32_t weightEntered;
  int32_t vref20;  // VREF flaps 20; 400 = compute afresh
  int32_t vref25;
  int32_t vref30;
  uint8_t reserved20[4];
  AirportRunwayRecord runway;  // runway of interest
  int32_t selectedFlaps;
  int32_t vref;  // selected VREF; 400 = none
};

AV_ASSERT_OFFSET(ApproachRefRecord, grossWeight, 0);
AV_ASSERT_OFFSET(ApproachRefRecord, weightEntered, 4);
AV_ASSERT_OFFSET(ApproachRefRecord, vref20, 8);
AV_ASSERT_OFFSET(ApproachRefRecord, vref25, 12);
AV_ASSERT_OFFSET(ApproachRefRecord, vref30, 16);
AV_ASSERT_OFFSET(ApproachRefRecord, runway, 24);
AV_ASSERT_OFFSET(ApproachRefRecord, selectedFlaps, 104);
AV_ASSERT_OFFSET(ApproachRefRecord, vref, 108);
AV_ASSERT_SIZE(ApproachRefRecord, APPROACH_REF_RECORD_BYTES);
