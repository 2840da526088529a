// A point a distance ahead of the aircraft along the flown route, the way the
// predictions measure their distances: from the present position to leg 1,
// then along the legs. The point lies on the path LNAV flies: on an offset,
// the offset path; otherwise the route (a direct-to's leg from where it began).
#pragma once

struct PredictionRun;
struct RouteLeg;
struct RouteRecord;

// False (nothing written) when `nm` is negative or runs past the last leg.
bool PointAheadOnRoute(const PredictionRun& run, double nm, double& lat, double& lon);

// The point `along` nm past `leg` on the stretch to the leg after it, as that
// stretch is flown: on an offset, between the two legs' offset points (the
// offset stretch is parallel to the route's, so the point is abeam the route's
// point `along` past the fix); otherwise along the leg's course from its fix.
void PointPastLegAsFlown(const RouteRecord& route, const RouteLeg& leg, double along, double& lat, double& lon);
