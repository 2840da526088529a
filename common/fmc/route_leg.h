// A node of a route's doubly linked leg list. The same 448-byte image is stored in
// route and state files and read in place by other modules, so every field before
// the links sits at its stored offset on every build.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/fmc/leg_wind.h"
#include "common/fmc/record_layout.h"

inline constexpr size_t ROUTE_LEG_BYTES = 448;

struct RouteLeg {
  char name[8];           // ident or generated name
  double lat;             // degrees, north positive
  double lon;             // degrees, east positive
  int32_t discontinuity;  // 1 = discontinuity node
  int32_t activeFlag;     // 1 on leg 1 while it is the active waypoint
  float navFrequency;     // navaid MHz; 2000 airport, 1000 fix
  int16_t legNumber;      // 1-based along the list
  uint8_t reserved38[2];
  float speed;              // constraint or prediction; below 100 a Mach number
  int32_t holdGroundSpeed;  // guidance word: ground speed a hold pattern was built for
  int32_t altitude;         // constraint (window: upper value) or prediction
  int32_t altitudeAbove;    // lower value of a window
  int32_t legKind;          // LegKind
  uint32_t constraintFlags;  // NO_ALT_CONSTRAINT low half, NO_SPEED_CONSTRAINT high half
  int16_t altitudeKind;      // AltitudeKind
  uint8_t reserved66[2];
  float course;    // true course to the next leg, radians
  float distance;  // nm to the next leg
  char via[16];    // airway, procedure tag or SELECT type label
  char refPlace[16];  // reference place; a second place in the second half
  float refBearing;
  float refDistance;
  uint8_t reserved116[4];
  double offsetLat;  // offset path point; 200 = none
  double offsetLon;
  float predictedTime;  // clock hours; 0 = none
  float predictedFuel;  // thousand lb; 0 or less = none

  // Hold fields.
  int32_t holdQuadrant;       // HoldQuadrant
  int32_t holdRadial;         // whole degrees 0-359
  int32_t holdInboundCourse;  // degrees magnetic
  int32_t holdTurnLeft;       // 0 right turns, 1 left turns
  float holdLegTime;          // minutes; 0 when a distance is set
  float holdLegDistance;      // nm; 0 when a time is set
  int32_t holdEfcTime;        // hhmm; -24 = none
  uint8_t reserved172[4];
  int32_t holdBestSpeed;      // knots; 0 = none (the guidance writes its holding speed here)
  int32_t holdGuidanceState;  // kept by the guidance: HoldEntry of the entry flown
  uint8_t reserved184[4];
  int32_t holdExitArmed;  // 1 while EXIT HOLD is armed
  int32_t isHold;         // 1 = this leg is a hold

  // Wind block: the 96 bytes from windCount through temperatureAltitude, copied
  // whole between legs.
  int32_t windCount;           // winds in use, 0-4
  int16_t enteredWindCount;    // winds entered at this leg
  int16_t temperatureEntered;  // 1 when the ALT/OAT temperature was entered here
  LegWind winds[4];
  int32_t temperature;          // ALT/OAT deg C; -2000 = none
  int32_t temperatureAltitude;  // feet; -2000 = none

  // Procedure block (bytes 292-435).
  int32_t procLegType;  // ProcLegType
  int32_t procHeading;  // 1 when procCourse is a heading, 0 a track
  uint32_t procTurn;    // low 16 bits 1 = fly over; high 16 bits turn 0 any, 1 left, 2 right
  int32_t procCourse;   // course, radial or heading, whole degrees
  uint8_t reserved308[4];
  double procLat;   // reference position (PROC_VECTORS: start position)
  double procLon;
  float procValue;  // DME nm, radial, altitude ft or second number, by type
  int32_t bankLimit;  // the leg's own bank limit, degrees; 0 = none
  uint8_t reserved336[100];

  RouteLeg* next;  // null at the ends; meaningless in stored images
  RouteLeg* prev;
  uint8_t reserved444[4];
};

inline constexpr size_t ROUTE_LEG_WIND_BLOCK_OFFSET = 196;
inline constexpr size_t ROUTE_LEG_WIND_BLOCK_BYTES = 96;

AV_ASSERT_OFFSET(RouteLeg, name, 0);
AV_ASSERT_OFFSET(RouteLeg, lat, 8);
AV_ASSERT_OFFSET(RouteLeg, lon, 16);
AV_ASSERT_OFFSET(RouteLeg, discontinuity, 24);
AV_ASSERT_OFFSET(RouteLeg, activeFlag, 28);
AV_ASSERT_OFFSET(RouteLeg, navFrequency, 32);
AV_ASSERT_OFFSET(RouteLeg, legNumber, 36);
AV_ASSERT_OFFSET(RouteLeg, speed, 40);
AV_ASSERT_OFFSET(RouteLeg, holdGroundSpeed, 44);
AV_ASSERT_OFFSET(RouteLeg, altitude, 48);
AV_ASSERT_OFFSET(RouteLeg, altitudeAbove, 52);
AV_ASSERT_OFFSET(RouteLeg, legKind, 56);
AV_ASSERT_OFFSET(RouteLeg, constraintFlags, 60);
AV_ASSERT_OFFSET(RouteLeg, altitudeKind, 64);
AV_ASSERT_OFFSET(RouteLeg, course, 68);
AV_ASSERT_OFFSET(RouteLeg, distance, 72);
AV_ASSERT_OFFSET(RouteLeg, via, 76);
AV_ASSERT_OFFSET(RouteLeg, refPlace, 92);
AV_ASSERT_OFFSET(RouteLeg, refBearing, 108);
AV_ASSERT_OFFSET(RouteLeg, refDistance, 112);
AV_ASSERT_OFFSET(RouteLeg, offsetLat, 120);
AV_ASSERT_OFFSET(RouteLeg, offsetLon, 128);
AV_ASSERT_OFFSET(RouteLeg, predictedTime, 136);
AV_ASSERT_OFFSET(RouteLeg, predictedFuel, 140);
AV_ASSERT_OFFSET(RouteLeg, holdQuadrant, 144);
AV_ASSERT_OFFSET(RouteLeg, holdRadial, 148);
AV_ASSERT_OFFSET(RouteLeg, holdInboundCourse, 152);
AV_ASSERT_OFFSET(RouteLeg, holdTurnLeft, 156);
AV_ASSERT_OFFSET(RouteLeg, holdLegTime, 160);
AV_ASSERT_OFFSET(RouteLeg, holdLegDistance, 164);
AV_ASSERT_OFFSET(RouteLeg, holdEfcTime, 168);
AV_ASSERT_OFFSET(RouteLeg, holdBestSpeed, 176);
AV_ASSERT_OFFSET(RouteLeg, holdGuidanceState, 180);
AV_ASSERT_OFFSET(RouteLeg, holdExitArmed, 188);
AV_ASSERT_OFFSET(RouteLeg, isHold, 192);
AV_ASSERT_OFFSET(RouteLeg, windCount, ROUTE_LEG_WIND_BLOCK_OFFSET);
AV_ASSERT_OFFSET(RouteLeg, enteredWindCount, 200);
AV_ASSERT_OFFSET(RouteLeg, temperatureEntered, 202);
AV_ASSERT_OFFSET(RouteLeg, winds, 204);
AV_ASSERT_OFFSET(RouteLeg, temperature, 284);
AV_ASSERT_OFFSET(RouteLeg, temperatureAltitude, 288);
AV_ASSERT_OFFSET(RouteLeg, procLegType, ROUTE_LEG_WIND_BLOCK_OFFSET + ROUTE_LEG_WIND_BLOCK_BYTES);
AV_ASSERT_OFFSET(RouteLeg, procHeading, 296);
AV_ASSERT_OFFSET(RouteLeg, procTurn, 300);
AV_ASSERT_OFFSET(RouteLeg, procCourse, 304);
AV_ASSERT_OFFSET(RouteLeg, procLat, 312);
AV_ASSERT_OFFSET(RouteLeg, procLon, 320);
AV_ASSERT_OFFSET(RouteLeg, procValue, 328);
AV_ASSERT_OFFSET(RouteLeg, bankLimit, 332);
AV_ASSERT_OFFSET(RouteLeg, reserved336, 336);
AV_ASSERT_OFFSET_32(RouteLeg, next, 436);
AV_ASSERT_OFFSET_32(RouteLeg, prev, 440);
AV_ASSERT_OFFSET_32(RouteLeg, reserved444, 444);
AV_ASSERT_SIZE_32(RouteLeg, ROUTE_LEG_BYTES);

// The FROM leg a direct-to builds is named so; it is given a position (and the
// speed, altitude and course at the direct-to) and nothing else, no offset
// point among the rest.
inline constexpr char DIRECT_TO_FROM_NAME[] = "DTOXX";
inline bool IsDirectToFromLeg(const RouteLeg& leg) {
  return std::strncmp(leg.name, DIRECT_TO_FROM_NAME, sizeof DIRECT_TO_FROM_NAME - 1) == 0;
}
