// Distances along a route.
#pragma once

struct RouteRecord;
struct FmcStateRecord;

// nm from a position through every leg of the route that is not a
// discontinuity, to the destination airport.
double RouteDistanceFrom(const RouteRecord& route, double lat, double lon);

// nm from the aircraft to leg n: the legs' own distances up to leg n - 1 plus
// the distance to leg 1 that the main tick keeps. 0 when the route has no legs.
double DistanceToLeg(const RouteRecord& route, int n, const FmcStateRecord& state);
