// Joining a procedure's leg list (a work route the procedures library filled) to
// a route: a SID in front, a STAR in front of the approach, an approach behind,
// each merged at a fix the route already holds or set off by a discontinuity.
// After a splice the route owns the list's legs and the work route is emptied;
// a refused splice leaves both as they were (the caller frees the list).
//
// Every splice first works out the leg count it would leave: one that would take
// the route past MAX_ROUTE_LEGS changes nothing and answers SPLICE_ROUTE_FULL.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

inline constexpr int32_t SPLICE_ROUTE_FULL = -1;

// A route leg is the same fix as a list leg: same name, latitude and longitude
// each within 0.1 degree, and the route leg neither a discontinuity nor a hold.
bool RouteLegMatches(const RouteLeg& routeLeg, const RouteLeg& listLeg);

// Leg numbers 1..n along the list, legCount := n, `legs` at leg 1 (null when none).
void RenumberRouteLegs(RouteRecord& route);
// The last leg of the list that holds `leg` (null for null).
RouteLeg* LastLegOf(RouteLeg* leg);
// Legs of a list, counted along its links.
int32_t CountListLegs(const RouteRecord& list);
// 1 when a route of that many legs is within MAX_ROUTE_LEGS.
bool RouteLegsFit(int32_t legs);
// The whole list (not empty) linked in front of / behind `at`; the list is left
// empty. The caller renumbers.
void LinkListBefore(RouteLeg* at, RouteRecord& list);
void LinkListAfter(RouteLeg* at, RouteRecord& list);
// Leg n of the route, or null.
RouteLeg* RouteLegAt(RouteRecord& route, int32_t n);
// The discontinuity that ends the route, for a list of listCount legs to
// follow: one already there (a route left open behind its last fix), else a
// "temp" one appended. Null when the route has no room for both.
RouteLeg* OpenEnd(RouteRecord& route, int32_t listCount);
// A "temp" discontinuity (position 0/0) inserted in front of leg n.
RouteLeg* InsertTempDiscontinuity(RouteRecord& route, int32_t n);

// The list's legs in place of leg n, which the caller has just removed (at the
// end when n is past the last leg). 0, or SPLICE_ROUTE_FULL.
int32_t SpliceLegList(RouteRecord& route, int32_t n, RouteRecord& list);

// SID list in front of the route: joined where the route holds the SID's last
// fix (that leg and all before it go), else SID, discontinuity, old route.
// 0, or SPLICE_ROUTE_FULL.
int32_t PrependSidLegs(RouteRecord& list, RouteRecord& route);
// The matching-fix join of PrependSidLegs: 1 joined, 0 no match (no change).
int32_t JoinSidAtMatchingFix(RouteRecord& route, RouteRecord& list);

// STAR list in front of the route's first approach leg (else its runway leg,
// else at the end). 0, or SPLICE_ROUTE_FULL.
int32_t InsertArrivalLegs(RouteRecord& list, RouteRecord& route);
// Its matching-fix join; approachStart is the number of the approach's (runway's)
// first leg, -1 to join at the end. A match at or behind approachStart is passed
// over: a STAR never lands inside the approach or its missed approach.
int32_t JoinArrivalAtMatchingFix(RouteRecord& route, RouteRecord& list, int32_t approachStart);

// Approach list behind the route, merged at its last fix or behind a
// discontinuity; the route's destination runway becomes the list's. 0, or
// SPLICE_ROUTE_FULL.
int32_t AppendArrivalLegs(RouteRecord& list, RouteRecord& route);
int32_t MergeArrivalAtLastFix(RouteRecord& route, RouteRecord& list);
