// The leg-list primitives every route operation is built on. A route's legs are a
// doubly linked list of RouteLeg nodes owned by the route; RouteRecord.legs may
// designate any node, and users rewind through prev to leg 1. The list sits with
// nav because the route files and the procedures library's answers fill it.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// Leg n of the list that holds `leg` (any node or null): n = 1 gives the head;
// null for a null list or when no leg has that number.
RouteLeg* FindLeg(RouteLeg* leg, int16_t n);
// legNumber of the last node of the list that holds `leg` (not null).
int16_t LastLegNumber(const RouteLeg* leg);

// Inserts a new leg in front of leg n, which must exist, and renumbers the legs
// from n on. The caller keeps the route within MAX_ROUTE_LEGS. Returns the new leg
// (null when leg n does not exist).
RouteLeg* InsertLegBefore(RouteRecord& route, double lat, double lon, float frequency,
                          const char* name, int16_t n);
// Appends a leg after the last one; does nothing on a full route (MAX_ROUTE_LEGS).
// Returns the new leg or null.
RouteLeg* AppendLeg(RouteRecord& route, double lat, double lon, float frequency,
                    const char* name);
// Unlinks and frees `leg`, renumbering the legs after it. Returns the last leg of
// the list when the leg had a successor, else its predecessor, else null. The route
// record is not changed: callers set legs to the result and decrement legCount.
RouteLeg* UnlinkLeg(RouteLeg* leg);

// Copies the 792-byte record and rebuilds the destination's list as copies of the
// source's legs from leg 1 (at most legCount of them, and never past the list's
// end); the destination's old legs are freed first.
void CopyRoute(const RouteRecord& source, RouteRecord& destination);

// Distance and course from each leg to the next; a discontinuity first takes its
// successor's position plus 0.0001 degree. Requests the offset path afresh
// (sets offsetPathDirty, the module's flag for the offset path) when the route
// has an offset. Returns 0.
int32_t RecomputeLegGeometry(RouteRecord& route, int32_t& offsetPathDirty);

// Frees every leg and zeroes the record; the FROM and offset start points become
// 200.0 (none) and interceptCourse 400.
void ClearRoute(RouteRecord& route);
// Frees every leg and marks the FROM and offset start points, the destination
// runway length and the intercept course as unset; the rest of the record stays.
void FreeRouteLegs(RouteRecord& route);
// Non-zero when the route has legs.
int32_t RouteHasLegs(const RouteRecord& route);

// Leg 1 of the list that holds `leg` (null for null).
RouteLeg* FirstLeg(RouteLeg* leg);

// Whether a pointer is one of the route's live legs (compared, never read).
bool IsLiveLeg(const RouteRecord& route, const RouteLeg* leg);
