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

// Whether an offset can be flown with this leg 1: the path needs a point at
// leg 1 (not a hold or its fix, a discontinuity or a leg of the arrival).
bool OffsetCanBeFlownFrom(const RouteLeg* leg1);
