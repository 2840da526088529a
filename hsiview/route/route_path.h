// Drawing one route's line from its cached points: turns on the smaller
// ranges, straight lines on the large ones, rays for courses without an end
// point, gaps at discontinuities.
#pragma once

#include "hsiview/route/route_leg_cache.h"
#include "host/gfx/canvas.h"

enum RoutePathPass : int { ROUTE_PATH_ROUTE = 0, ROUTE_PATH_OFFSET = 1 };

struct RoutePathInputs {
  double range = 10;       // nm
  double rx = 240, ry = 240;  // pixels of the full range
  double q = 0;            // (heading + 90) in radians
  bool plan = false;
  // Point 0 is a fly-over point from the present track: RTE 1 or RTE 2 whose
  // legs changed.
  bool fromPresentTrack = false;
};

void DrawRoutePath(gfx::Canvas& canvas, const RouteLegCache& cache, RoutePathPass pass, const gfx::Pen& pen,
                   const RoutePathInputs& in);
