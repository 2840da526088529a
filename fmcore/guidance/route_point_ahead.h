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

// The distance from (lat, lon) to where leg 1 is flown to: on an offset, its
// offset point, where the fix comes abeam and its constraints are read (the
// fix itself stays the offset's width away); otherwise its fix.
double DistanceToLeg1AsFlown(const RouteRecord& route, const RouteLeg& leg1, double lat, double lon);

// The length of the stretch from `leg` to the leg after it as flown: on an
// offset, from the leg's offset point to where the next leg is flown to
// (longer outside a turn, shorter inside it); otherwise the leg's distance.
double LegDistanceAsFlown(const RouteRecord& route, const RouteLeg& leg);
