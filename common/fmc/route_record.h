// One route (792 bytes stored): the same image in memory, in company route files
// and in the state file. Fields before the leg list pointer sit at their stored
// offsets on every build; the rest only on a 32-bit build.
#pragma once

#include <cstdint>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/record_layout.h"
#include "common/fmc/route_leg.h"

inline constexpr size_t ROUTE_RECORD_BYTES = 792;

struct RouteRecord {
  char origin[5];           // ICAO
  char destination[5];      // ICAO
  char departureRunway[7];  // "RW" + designator
  char coRouteName[11];
  int32_t legCount;  // 0-MAX_ROUTE_LEGS
  RouteLeg* legs;    // any node of the list; null exactly when legCount is 0
  char arrivalRunway[7];  // "RW" + designator
  char sidName[11];
  char starName[14];
  int32_t offset;           // lateral offset nm, sign selects the side; 0 = none
  int32_t legsChanged;      // guidance restarts from leg 1
  int32_t interceptCourse;  // degrees; 400 = none
  double offsetStartLat;    // start of the offset path; 200 = none
  double offsetStartLon;
  double originLat;
  double originLon;
  double destLat;
  double destLon;
  int32_t destElevation;  // feet
  uint8_t reserved132[4];
  AirportRunwayRecord originRunway;
  AirportRunwayRecord destRunway;
  double fromLat;  // FROM point of a direct-to or intercept; 200 = none
  double fromLon;
  RouteLeg fromLeg;    // embedded FROM leg, not linked; in use while legNumber != 0
  double fromMarkLat;  // start point of the active leg for the displays
  double fromMarkLon;
  char approachName[16];
};

AV_ASSERT_OFFSET(RouteRecord, origin, 0);
AV_ASSERT_OFFSET(RouteRecord, destination, 5);
AV_ASSERT_OFFSET(RouteRecord, departureRunway, 10);
AV_ASSERT_OFFSET(RouteRecord, coRouteName, 17);
AV_ASSERT_OFFSET(RouteRecord, legCount, 28);
AV_ASSERT_OFFSET_32(RouteRecord, legs, 32);
AV_ASSERT_OFFSET_32(RouteRecord, arrivalRunway, 36);
AV_ASSERT_OFFSET_32(RouteRecord, sidName, 43);
AV_ASSERT_OFFSET_32(RouteRecord, starName, 54);
AV_ASSERT_OFFSET_32(RouteRecord, offset, 68);
AV_ASSERT_OFFSET_32(RouteRecord, legsChanged, 72);
AV_ASSERT_OFFSET_32(RouteRecord, interceptCourse, 76);
AV_ASSERT_OFFSET_32(RouteRecord, offsetStartLat, 80);
AV_ASSERT_OFFSET_32(RouteRecord, offsetStartLon, 88);
AV_ASSERT_OFFSET_32(RouteRecord, originLat, 96);
AV_ASSERT_OFFSET_32(RouteRecord, originLon, 104);
AV_ASSERT_OFFSET_32(RouteRecord, destLat, 112);
AV_ASSERT_OFFSET_32(RouteRecord, destLon, 120);
AV_ASSERT_OFFSET_32(RouteRecord, destElevation, 128);
AV_ASSERT_OFFSET_32(RouteRecord, originRunway, 136);
AV_ASSERT_OFFSET_32(RouteRecord, destRunway, 216);
AV_ASSERT_OFFSET_32(RouteRecord, fromLat, 296);
AV_ASSERT_OFFSET_32(RouteRecord, fromLon, 304);
AV_ASSERT_OFFSET_32(RouteRecord, fromLeg, 312);
AV_ASSERT_OFFSET_32(RouteRecord, fromMarkLat, 760);
AV_ASSERT_OFFSET_32(RouteRecord, fromMarkLon, 768);
AV_ASSERT_OFFSET_32(RouteRecord, approachName, 776);
AV_ASSERT_SIZE_32(RouteRecord, ROUTE_RECORD_BYTES);
