// Making and deleting route legs, and the tidying every edit ends with. Every
// routine rewinds to leg 1 first, whatever leg the route's pointer rests on.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// Makes a leg of the kind at the position (1..legCount + 1; beyond the end it is
// appended) and links it there; it takes the forecast block of its predecessor
// (of its successor when it becomes leg 1) as propagated values. The name is cut
// to 7 characters. Null, and no change, on a route already holding MAX_ROUTE_LEGS:
// callers test the room first and post ROUTE FULL.
RouteLeg* NewLeg(RouteRecord& route, double lat, double lon, int32_t kind, const char* name,
                 int32_t position);

// Deletes leg n after clearing the winds and ALT/OAT entered at it; deleting leg 1
// resets the intercept course. Returns the remaining count; no change when no leg
// has the number.
int32_t DeleteLeg(RouteRecord& route, int32_t n);
int32_t RemoveLeg(RouteRecord& route, int32_t n);
// Leg 1, passed in flight, leaves the route; the forecast entered at it stays
// in force over the legs after it.
int32_t RemovePassedLeg(RouteRecord& route);

// Deletes the first of two adjacent discontinuities until none are left.
void RemoveDoubleDiscontinuities(RouteRecord& route);
// Deletes every airway join leg (not a discontinuity) of the three routes.
void RemoveTemporaryLegs(RouteRecord& rte1, RouteRecord& rte2, RouteRecord& backup);

// 1 when the route has room for `count` more legs.
int32_t RouteHasRoomFor(const RouteRecord& route, int32_t count);
