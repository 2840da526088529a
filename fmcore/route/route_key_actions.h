// What the CDU's keys ask of the routes beyond the modification cycle: the HOLD
// and DEP ARR choices, stepping the LEGS WIND leg, and the counts the route
// pages page through.
#pragma once

#include <cstdint>

struct FmcModule;
struct FmcStateRecord;
struct RouteLeg;
struct RouteRecord;

// HOLD key: the HOLD page of the shown or flown route's first hold, or HOLD AT
// offered on LEGS when the route has none (*pageId is the page to show).
void OnHoldKey(int32_t* pageId, FmcStateRecord& fmc, RouteRecord& rte1, RouteRecord& rte2);
// DEP ARR with a code: 1/4 departures of RTE 1/RTE 2's origin, 2/5 arrivals of
// its origin, 3/6 arrivals of its destination, 7/8 departures/arrivals of the
// airport in the scratchpad; opens the page at its first sub-page.
void OnDepArrIndexKey(FmcModule& m, int32_t code);
// LEGS WIND: the next (direction 0) or previous (1) leg.
void StepSelectedLeg(RouteRecord& rte1, RouteRecord& rte2, FmcStateRecord& fmc, int32_t direction);
// Number of VIA/TO rows of a route (0 without legs).
int32_t CountRouteSegments(const RouteRecord& route);
// Number of holds in a route.
int32_t CountHolds(const RouteRecord& route);

// HOLD AT on LEGS. A line key while a "HOLD AT" fix waits in the scratchpad puts
// the fix and its hold at the line's leg (null: at the end of the route).
void PlaceHoldAt(FmcModule& m, RouteRecord& route, RouteLeg* lineLeg);
// 6L while HOLD AT is offered: the fix typed for it.
void EnterLegsHoldAt(FmcModule& m);
// 6R PPOS while HOLD AT is offered: a hold at the present position.
void HoldAtPresentPosition(FmcModule& m);
