// The lateral offset path of a route: one offset point per leg, parallel to the
// track by RouteRecord.offset nm, starting abeam the FROM point.
#pragma once

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// Recomputes the route's offset path from its offset, the leg the XNAV gauge
// publishes (null when none), the FMC position (degrees) and the course to the
// active leg (radians).
void ComputeOffsetPath(RouteRecord& route, const RouteLeg* exchangeLeg, double fmcLat, double fmcLon,
                       float courseToActive);

// Whether an offset can be flown on the route as it stands: the path needs a
// point at leg 1 (not a hold or its fix, a discontinuity, an approach leg, or
// a STAR leg once the STAR's first fix is passed).
bool OffsetCanBeFlownFrom(const RouteRecord& route);
