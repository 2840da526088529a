// What the map modes keep between frames and reuse within one: the trend
// vector's stamp, the route points of the route being drawn and the TCAS test
// pattern's array.
#pragma once

#include <cstdint>

#include "common/systems/traffic_records.h"
#include "hsiview/map/map_modes.h"
#include "hsiview/route/route_leg_cache.h"

struct EhsiMapState {
  int32_t trendVectorStamp = TREND_VECTOR_OFF;
  RouteLegCache routeLegCache{};
  TrafficEntry testTraffic[TRAFFIC_ENTRY_COUNT]{};
};
