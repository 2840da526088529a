// Performance record (360 bytes): perfAct, published and read by the other modules,
// and perfMod, the working copy of the VNAV and performance pages. Both are stored
// in the state file. Weights in thousand lb, speeds in knots, altitudes in feet,
// times in utcHours.
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"

inline constexpr size_t PERF_RECORD_BYTES = 360;

struct PerfRecord {
  float grossWeight;
  uint8_t reserved4[4];
  double fuel;
  int32_t fuelSource;
  float zfw;
  float reserves;
  int32_t stepSize;        // 1 = ICAO
  int32_t costIndex;       // 10000 = not entered
  int32_t cruiseAltitude;

  // Takeoff words (TAKEOFF REF).
  float cg;                    // % MAC; 0 = none
  int32_t takeoffFlaps;        // 1, 5, 15 or 20; 0 = none
  int32_t positionShift;       // feet; 10000 = none
  float takeoffGrossWeight;    // 0 = none
  int32_t v1;                  // selected takeoff speeds; 0 = none
  int32_t vr;
  int32_t v2;
  int32_t refV1;               // reference speeds; 0 = to be computed
  int32_t refVr;
  int32_t refV2;
  float stabTrim;
  int32_t assumedTemp;            // deg C; 2000 = none
  int32_t assumedTempFahrenheit;
  int32_t oat;                    // deg C; 1000 = none
  int32_t oatFahrenheit;
  int32_t windDirection;  // 400 = none
  int32_t windSpeed;      // 400 = none
  int32_t headwind;       // negative: tailwind; 400 = none
  int32_t crosswind;      // negative: from the left; 400 = none
  int32_t accelHeight;    // the guidance's accelerationHeight
  float runwaySlope;      // percent, negative down
  int32_t runwayWet;
  char takeoffRunway[4];
  int32_t takeoffRunwayIsRouteRunway;

  // VNAV words.
  int32_t transitionAltitude;
  int32_t maxAngleSpeed;
  int32_t climbRestrictionAltitude;  // 0 = none
  int32_t climbRestrictionSpeed;
  int32_t climbTransitionAltitude;   // 0 = none; -1 = not shown
  int32_t climbTransitionSpeed;
  int32_t climbCas;
  int32_t climbSpeedCap;  // 400 = none
  float climbMach;
  int32_t climbEcon;      // the guidance's econClimb
  int32_t climbEngineOut;
  int32_t climbSpeedCapActive;
  char climbConstraintFix[8];       // the guidance's climbTargetName
  int32_t climbConstraintAltitude;  // -9999 = none; climbTargetAltitude
  int32_t climbConstraintAction;    // 1 CLB DIR, 2 constraint deleted; climbConstraintDeleteRequest
  uint8_t reserved200[8];
  double tocLat;  // 0/0 = none
  double tocLon;
  float tocDistance;
  float tocTime;
  float tocFuel;
  float cruiseSpeed;  // Mach below 1, CAS from 1 up
  int32_t cruiseEcon;  // the guidance's econCruise
  int32_t cruiseLrc;   // the guidance's econCruiseOption (long-range cruise)
  int32_t cruiseEngineOut;
  uint8_t reserved252[4];
  double tdLat;  // 0/0 = none
  double tdLon;
  float todDistance;  // the guidance's tdDistance
  float todTime;      // the guidance's tdTime
  float tdFuel;
  int32_t descentCas;
  uint8_t reserved288[4];
  float descentMach;
  int32_t descentRestrictionAltitude;  // 0 = none
  int32_t descentRestrictionSpeed;
  int32_t descentTransitionAltitude;   // 0 = none; the guidance's second restriction
  int32_t descentTransitionSpeed;
  int32_t descentEcon;  // the guidance's econDescent
  uint8_t reserved316[4];
  char descentConstraintFix[8];       // the guidance's descentTargetName
  int32_t descentConstraintAltitude;  // -9999 = none; descentTargetAltitude
  int32_t descentConstraintAction;    // 1 DES NOW / DES DIR, 2 constraint deleted; descentConstraintDeleteRequest
  char endOfDescentFix[8];            // empty = none; the guidance's endOfDescentName
  int32_t endOfDescentAltitude;       // -9999 = none
  float destinationDistance;
  float destinationTime;  // the guidance's destinationEta
  float destinationFuel;
};

AV_ASSERT_OFFSET(PerfRecord, grossWeight, 0);
AV_ASSERT_OFFSET(PerfRecord, fuel, 8);
AV_ASSERT_OFFSET(PerfRecord, fuelSource, 16);
AV_ASSERT_OFFSET(PerfRecord, zfw, 20);
AV_ASSERT_OFFSET(PerfRecord, reserves, 24);
AV_ASSERT_OFFSET(PerfRecord, stepSize, 28);
AV_ASSERT_OFFSET(PerfRecord, costIndex, 32);
AV_ASSERT_OFFSET(PerfRecord, cruiseAltitude, 36);
AV_ASSERT_OFFSET(PerfRecord, cg, 40);
AV_ASSERT_OFFSET(PerfRecord, takeoffFlaps, 44);
AV_ASSERT_OFFSET(PerfRecord, positionShift, 48);
AV_ASSERT_OFFSET(PerfRecord, takeoffGrossWeight, 52);
AV_ASSERT_OFFSET(PerfRecord, v1, 56);
AV_ASSERT_OFFSET(PerfRecord, vr, 60);
AV_ASSERT_OFFSET(PerfRecord, v2, 64);
AV_ASSERT_OFFSET(PerfRecord, refV1, 68);
AV_ASSERT_OFFSET(PerfRecord, refVr, 72);
AV_ASSERT_OFFSET(PerfRecord, refV2, 76);
AV_ASSERT_OFFSET(PerfRecord, stabTrim, 80);
AV_ASSERT_OFFSET(PerfRecord, assumedTemp, 84);
AV_ASSERT_OFFSET(PerfRecord, assumedTempFahrenheit, 88);
AV_ASSERT_OFFSET(PerfRecord, oat, 92);
AV_ASSERT_OFFSET(PerfRecord, oatFahrenheit, 96);
AV_ASSERT_OFFSET(PerfRecord, windDirection, 100);
AV_ASSERT_OFFSET(PerfRecord, windSpeed, 104);
AV_ASSERT_OFFSET(PerfRecord, headwind, 108);
AV_ASSERT_OFFSET(PerfRecord, crosswind, 112);
AV_ASSERT_OFFSET(PerfRecord, accelHeight, 116);
AV_ASSERT_OFFSET(PerfRecord, runwaySlope, 120);
AV_ASSERT_OFFSET(PerfRecord, runwayWet, 124);
AV_ASSERT_OFFSET(PerfRecord, takeoffRunway, 128);
AV_ASSERT_OFFSET(PerfRecord, takeoffRunwayIsRouteRunway, 132);
AV_ASSERT_OFFSET(PerfRecord, transitionAltitude, 136);
AV_ASSERT_OFFSET(PerfRecord, maxAngleSpeed, 140);
AV_ASSERT_OFFSET(PerfRecord, climbRestrictionAltitude, 144);
AV_ASSERT_OFFSET(PerfRecord, climbRestrictionSpeed, 148);
AV_ASSERT_OFFSET(PerfRecord, climbTransitionAltitude, 152);
AV_ASSERT_OFFSET(PerfRecord, climbTransitionSpeed, 156);
AV_ASSERT_OFFSET(PerfRecord, climbCas, 160);
AV_ASSERT_OFFSET(PerfRecord, climbSpeedCap, 164);
AV_ASSERT_OFFSET(PerfRecord, climbMach, 168);
AV_ASSERT_OFFSET(PerfRecord, climbEcon, 172);
AV_ASSERT_OFFSET(PerfRecord, climbEngineOut, 176);
AV_ASSERT_OFFSET(PerfRecord, climbSpeedCapActive, 180);
AV_ASSERT_OFFSET(PerfRecord, climbConstraintFix, 184);
AV_ASSERT_OFFSET(PerfRecord, climbConstraintAltitude, 192);
AV_ASSERT_OFFSET(PerfRecord, climbConstraintAction, 196);
AV_ASSERT_OFFSET(PerfRecord, tocLat, 208);
AV_ASSERT_OFFSET(PerfRecord, tocLon, 216);
AV_ASSERT_OFFSET(PerfRecord, tocDistance, 224);
AV_ASSERT_OFFSET(PerfRecord, tocTime, 228);
AV_ASSERT_OFFSET(PerfRecord, tocFuel, 232);
AV_ASSERT_OFFSET(PerfRecord, cruiseSpeed, 236);
AV_ASSERT_OFFSET(PerfRecord, cruiseEcon, 240);
AV_ASSERT_OFFSET(PerfRecord, cruiseLrc, 244);
AV_ASSERT_OFFSET(PerfRecord, cruiseEngineOut, 248);
AV_ASSERT_OFFSET(PerfRecord, tdLat, 256);
AV_ASSERT_OFFSET(PerfRecord, tdLon, 264);
AV_ASSERT_OFFSET(PerfRecord, todDistance, 272);
AV_ASSERT_OFFSET(PerfRecord, todTime, 276);
AV_ASSERT_OFFSET(PerfRecord, tdFuel, 280);
AV_ASSERT_OFFSET(PerfRecord, descentCas, 284);
AV_ASSERT_OFFSET(PerfRecord, descentMach, 292);
AV_ASSERT_OFFSET(PerfRecord, descentRestrictionAltitude, 296);
AV_ASSERT_OFFSET(PerfRecord, descentRestrictionSpeed, 300);
AV_ASSERT_OFFSET(PerfRecord, descentTransitionAltitude, 304);
AV_ASSERT_OFFSET(PerfRecord, descentTransitionSpeed, 308);
AV_ASSERT_OFFSET(PerfRecord, descentEcon, 312);
AV_ASSERT_OFFSET(PerfRecord, descentConstraintFix, 320);
AV_ASSERT_OFFSET(PerfRecord, descentConstraintAltitude, 328);
AV_ASSERT_OFFSET(PerfRecord, descentConstraintAction, 332);
AV_ASSERT_OFFSET(PerfRecord, endOfDescentFix, 336);
AV_ASSERT_OFFSET(PerfRecord, endOfDescentAltitude, 344);
AV_ASSERT_OFFSET(PerfRecord, destinationDistance, 348);
AV_ASSERT_OFFSET(PerfRecord, destinationTime, 352);
AV_ASSERT_OFFSET(PerfRecord, destinationFuel, 356);
AV_ASSERT_SIZE(PerfRecord, PERF_RECORD_BYTES);
