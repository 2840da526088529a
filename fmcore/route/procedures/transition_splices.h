// Joining a procedure transition's legs to the route next to its procedure: a
// SID transition behind the SID, a STAR transition in front of the STAR, an
// approach transition in front of the approach. Each first merges at a fix the
// route already holds on the transition's side of the procedure (the route's
// legs up to that fix give way); else the transition is linked in next to its
// procedure with a discontinuity between it and the rest of the route.
//
// A splice that would take the route past MAX_ROUTE_LEGS changes nothing and
// answers SPLICE_ROUTE_FULL (procedure_splices.h); the caller frees the list.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

// 1 after a merge, else the new leg count; SPLICE_ROUTE_FULL when refused.
int32_t SpliceStarTransition(RouteRecord& list, RouteRecord& route);
int32_t SpliceApproachTransition(RouteRecord& list, RouteRecord& route);
int32_t SpliceSidTransition(RouteRecord& list, RouteRecord& route);

// The merge steps: position is the number of the first STAR (approach) leg or of
// the last SID leg. 1 merged, 0 no usable match (no change), SPLICE_ROUTE_FULL.
// A match at or behind a STAR's or approach's start, or at or before a SID's
// end, lies on the wrong side of the procedure and is passed over.
int32_t MergeStarTransition(RouteRecord& route, RouteRecord& list, int32_t position);
int32_t MergeApproachTransition(RouteRecord& route, RouteRecord& list, int32_t position);
int32_t MergeSidTransition(RouteRecord& route, RouteRecord& list, int32_t position);
