// One route's points as the map draws them, indexed by leg number (entry 0 the
// start point, entry 1 the FROM leg when one is in use), refilled for every
// route of every frame.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_constants.h"

struct RouteLeg;

// Room for the start point, the FROM leg and every leg a route can hold.
constexpr int ROUTE_LEG_CACHE_SIZE = MAX_ROUTE_LEGS + 2;
// offsetX of a point without an offset-path point.
constexpr float NO_OFFSET_POINT = 9999.0f;

struct RouteLegCache {
  float x[ROUTE_LEG_CACHE_SIZE];
  float y[ROUTE_LEG_CACHE_SIZE];
  float offsetX[ROUTE_LEG_CACHE_SIZE];
  float offsetY[ROUTE_LEG_CACHE_SIZE];
  const RouteLeg* leg[ROUTE_LEG_CACHE_SIZE];
  float predictedTime[ROUTE_LEG_CACHE_SIZE];
  int32_t altitude[ROUTE_LEG_CACHE_SIZE];
  int32_t altitudeAbove[ROUTE_LEG_CACHE_SIZE];
  int32_t altitudeKind[ROUTE_LEG_CACHE_SIZE];
  float tas[ROUTE_LEG_CACHE_SIZE];
  int32_t constraintFlags[ROUTE_LEG_CACHE_SIZE];
  int32_t discontinuity[ROUTE_LEG_CACHE_SIZE];
  int32_t holdFlag[ROUTE_LEG_CACHE_SIZE];
  int32_t legKind[ROUTE_LEG_CACHE_SIZE];
  int32_t procLegType[ROUTE_LEG_CACHE_SIZE];
  int32_t flyOver[ROUTE_LEG_CACHE_SIZE];
  int32_t turnDirection[ROUTE_LEG_CACHE_SIZE];
  float course[ROUTE_LEG_CACHE_SIZE];
  int count = 0;  // points 0..count are filled
  // The offset path's first entry: 1 when it starts at the FROM leg's entry.
  int offsetFirst = 0;
  int activeWaypointIndex = 0;
};

// Empties every entry: no leg, a break in the line, no offset point.
void ClearRouteLegCache(RouteLegCache& cache);
