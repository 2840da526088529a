// Key actions and counts that belong to the route editing work. The CDU's keys
// call them at their documented places; until that work lands they leave every
// record as it is (no sub-pages beyond the first, no holds, EXEC without effect).
#pragma once

#include <cstdint>

struct FmcStateRecord;
struct RouteRecord;

// EXEC: makes the pending modification active.
void ExecuteModification();
// HOLD key.
void OnHoldKey(int32_t* pageId, FmcStateRecord& fmc, RouteRecord& rte1, RouteRecord& rte2);
// DEP ARR with a code: 1/4 departures of RTE 1/RTE 2's origin, 2/5 arrivals of
// its origin, 3/6 arrivals of its destination.
void OnDepArrIndexKey(int32_t code);
// LEGS WIND: the next (direction 0) or previous (1) leg.
void StepSelectedLeg(RouteRecord& rte1, RouteRecord& rte2, FmcStateRecord& fmc, int32_t direction);
// Number of VIA/TO segments of a route.
int32_t CountRouteSegments(const RouteRecord& route);
// Number of holds in a route.
int32_t CountHolds(const RouteRecord& route);
