// One of the six airports nearest the aircraft, kept by the FMC's guidance.
#pragma once

#include "common/systems/record_layout.h"

constexpr int NEAREST_AIRPORT_COUNT = 6;

struct NearestAirport {
  char ident[5];  // empty: entry empty
  uint8_t reserved_05[3];
  float lat;       // degrees
  float lon;
  float course;    // true course from the present position, radians 0..2 pi
  float distance;  // nm; 0 marks an empty entry
  uint8_t reserved_18[8];
};

AV_ASSERT_OFFSET(NearestAirport, ident, 0);
AV_ASSERT_OFFSET(NearestAirport, lat, 8);
AV_ASSERT_OFFSET(NearestAirport, lon, 12);
AV_ASSERT_OFFSET(NearestAirport, course, 16);
AV_ASSERT_OFFSET(NearestAirport, distance, 20);
AV_ASSERT_SIZE(NearestAirport, 32);
