// One runway of an airport from the navigation database (80 bytes). Copies are
// embedded in RouteRecord and ApproachRefRecord and stored in route and state
// files, so the layout is fixed on every build. The two link words of the stored
// layout are 32-bit and mean nothing in copies; the database keeps its own links
// (AirportRunwayNode).
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"

inline constexpr size_t AIRPORT_RUNWAY_RECORD_BYTES = 80;

struct AirportRunwayRecord {
  char name[25];  // airport name, 24 characters and a terminator
  char icao[5];   // 4 characters and a terminator
  char runway[4];  // designator, up to 3 characters ("04L", "09")
  int16_t runwayLength;   // feet; 0 marks a missing runway record
  int16_t runwayHeading;  // degrees magnetic
  uint8_t reserved38[2];
  double lat;  // threshold, degrees north positive
  double lon;  // threshold, degrees east positive
  float ilsFrequency;  // MHz
  int16_t ilsCourse;   // degrees
  uint8_t reserved62[2];
  int32_t elevation;  // feet
  uint32_t next;  // stored link words, kept as they stand
  uint32_t prev;
  uint8_t reserved76[4];
};

AV_ASSERT_OFFSET(AirportRunwayRecord, name, 0);
AV_ASSERT_OFFSET(AirportRunwayRecord, icao, 25);
AV_ASSERT_OFFSET(AirportRunwayRecord, runway, 30);
AV_ASSERT_OFFSET(AirportRunwayRecord, runwayLength, 34);
AV_ASSERT_OFFSET(AirportRunwayRecord, runwayHeading, 36);
AV_ASSERT_OFFSET(AirportRunwayRecord, lat, 40);
AV_ASSERT_OFFSET(AirportRunwayRecord, lon, 48);
AV_ASSERT_OFFSET(AirportRunwayRecord, ilsFrequency, 56);
AV_ASSERT_OFFSET(AirportRunwayRecord, ilsCourse, 60);
AV_ASSERT_OFFSET(AirportRunwayRecord, elevation, 64);
AV_ASSERT_OFFSET(AirportRunwayRecord, next, 68);
AV_ASSERT_OFFSET(AirportRunwayRecord, prev, 72);
AV_ASSERT_SIZE(AirportRunwayRecord, AIRPORT_RUNWAY_RECORD_BYTES);
