// Taking procedure legs out of a route by kind, when the crew changes a runway,
// a procedure, the origin or the destination. Each walks from leg 1 and takes a
// leg's successor before deleting it, so adjacent legs of a kind all go.
#pragma once

#include "common/fmc/route_record.h"

// Tidying: a discontinuity at leg 1, then one at the last leg, goes; then doubled
// ones; a route left without legs gets a null `legs`.
void TidyRouteEnds(RouteRecord& route);

// STAR legs (kinds 10 and 26, unflagged 20), then tidying.
void RemoveStarLegs(RouteRecord& route);
// The STAR's runway part (unflagged kind 26), then tidying.
void RemoveStarRunwayTransition(RouteRecord& route);
// SID legs (kinds 11 and 25, unflagged 21), then tidying.
void RemoveSidLegs(RouteRecord& route);
// The SID's runway part (unflagged kind 25), then tidying.
void RemoveSidRunwayLegs(RouteRecord& route);
// The runway extension placeholder, the first unflagged runway leg, then doubled
// discontinuities.
void RemoveRunwayLeg(RouteRecord& route);
// RemoveRunwayLeg, then the approach legs (kind 12, unflagged 22), then tidying.
void RemoveApproachLegs(RouteRecord& route);

// The arrival parts taken out as the crew's changes take them, keeping leg 1 of
// the active route and the fix where the arrival joined the legs before it as
// route waypoints with a discontinuity after them (KeptArrivalFixes).
// A new or deleted STAR: RemoveStarLegs.
void TakeOutStar(RouteRecord& route, bool activeRoute);
// The STAR's runway part, to load it again or for another runway.
void TakeOutStarRunwayPart(RouteRecord& route, bool activeRoute);
// A new or deleted approach: RemoveApproachLegs.
void TakeOutApproach(RouteRecord& route, bool activeRoute);
// A new destination: the STAR's runway part, the STAR, the runway leg and the
// approach.
void TakeOutArrival(RouteRecord& route, bool activeRoute);
