// Navigation data that acsys loads into parallel arrays and publishes for the
// map display, and the six nearby stations of its navaid scan.
#pragma once

#include "common/systems/record_layout.h"

enum NavaidKind : int32_t {
  NAVAID_KIND_OTHER = 0,  // never scanned or drawn
  NAVAID_KIND_DME = 1,
  NAVAID_KIND_VOR = 2,
  NAVAID_KIND_VOR_DME = 3,
  NAVAID_KIND_ILS_DME = 4,
};

constexpr int NEARBY_NAVAID_COUNT = 6;

// Entry 0: the station on the left VOR receiver, 1: the right; 2-5: the four nearest.
struct NearbyNavaid {
  char ident[8];  // five characters and a NUL
  int32_t kind;   // NavaidKind; 0 = entry empty
  float latitude;
  float longitude;
  float frequency;  // MHz
  float bearing;    // radians, magnetic
  float distance;   // nm, slant range
};

AV_ASSERT_OFFSET(NearbyNavaid, ident, 0);
AV_ASSERT_OFFSET(NearbyNavaid, kind, 8);
AV_ASSERT_OFFSET(NearbyNavaid, latitude, 12);
AV_ASSERT_OFFSET(NearbyNavaid, longitude, 16);
AV_ASSERT_OFFSET(NearbyNavaid, frequency, 20);
AV_ASSERT_OFFSET(NearbyNavaid, bearing, 24);
AV_ASSERT_OFFSET(NearbyNavaid, distance, 28);
AV_ASSERT_SIZE(NearbyNavaid, 32);

// Bytes per ident in the ident arrays (characters and a NUL).
constexpr int AIRPORT_IDENT_STRIDE = 5;
constexpr int NAVAID_IDENT_STRIDE = 6;
constexpr int WAYPOINT_IDENT_STRIDE = 6;

// One element per data line, in file order (ascending latitude). The pointers of
// a list whose count is 0 are null.
struct NavDatabaseArrays {
  float* airportLat;
  float* airportLon;
  char* airportIdent;
  int32_t airportCount;
  float* navaidLat;
  float* navaidLon;
  float* navaidFrequency;  // MHz
  int32_t* navaidKind;     // NavaidKind
  int32_t navaidCount;
  char* navaidIdent;
  char* navaidClass;  // 'H' high, 'L' low, else terminal
  float* waypointLat;
  float* waypointLon;
  char* waypointIdent;
  int32_t waypointCount;
};

// Offsets relative to the start of the arrays (0x248 in SystemsRecord).
AV_ASSERT_OFFSET(NavDatabaseArrays, airportLat, 0x00);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, airportLon, 0x04);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, airportIdent, 0x08);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, airportCount, 0x0c);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidLat, 0x10);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidLon, 0x14);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidFrequency, 0x18);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidKind, 0x1c);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidCount, 0x20);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidIdent, 0x24);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, navaidClass, 0x28);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, waypointLat, 0x2c);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, waypointLon, 0x30);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, waypointIdent, 0x34);
AV_ASSERT_OFFSET_32(NavDatabaseArrays, waypointCount, 0x38);
AV_ASSERT_SIZE_32(NavDatabaseArrays, 0x3c);
