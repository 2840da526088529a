// What the CDU's keys ask of the routes beyond the modification cycle: the HOLD
// and DEP ARR choices, stepping the LEGS WIND leg, and the counts the route
// pages page through.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"

struct FmcModule;
struct FmcStateRecord;
struct RouteLeg;
struct RouteRecord;

// HOLD key on page pageShown: the HOLD page of the shown or flown route's first
// hold, or HOLD AT offered on LEGS when the route has none.
EntryResult OnHoldKey(int32_t pageShown, FmcStateRecord& fmc, RouteRecord& rte1, RouteRecord& rte2);
// DEP ARR with a code: 1/4 departures of RTE 1/RTE 2's origin, 2/5 arrivals of
// its origin, 3/6 arrivals of its destination, 7/8 departures/arrivals of the
// airport in the scratchpad; the page to show opens at its first sub-page.
EntryResult OnDepArrIndexKey(FmcModule& m, int32_t code);
// LEGS WIND: the next (direction 0) or previous (1) leg.
void StepSelectedLeg(RouteRecord& rte1, RouteRecord& rte2, FmcStateRecord& fmc, int32_t direction);
// Number of VIA/TO rows of a route (0 without legs).
int32_t CountRouteSegments(const RouteRecord& route);
// Number of holds in a route.
int32_t CountHolds(const RouteRecord& route);

// HOLD AT on LEGS. A line key while a "HOLD AT" fix waits in the scratchpad puts
// the fix and its hold at the line's leg (null: at the end of the route); the
// HOLD page shows it.
EntryResult PlaceHoldAt(FmcModule& m, RouteRecord& route, RouteLeg* lineLeg);
// 6L while HOLD AT is offered: the fix typed for it (SELECT DESIRED WAYPOINT
// when its ident has several places).
EntryResult EnterLegsHoldAt(FmcModule& m);
// 6R PPOS while HOLD AT is offered: a hold at the present position, shown on
// the HOLD page.
EntryResult HoldAtPresentPosition(FmcModule& m);
