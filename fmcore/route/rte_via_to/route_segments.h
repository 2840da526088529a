// The RTE pages read a route not leg by leg but as VIA/TO rows: an airway run, a
// SID with its transition, a STAR transition and body, an approach transition,
// the approach to the runway, the missed approach, a direct leg, a
// discontinuity. Both calls walk the leg list from leg 1 with the same rules and
// keep nothing between calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// One row. The texts the row does not set keep what the caller put there.
struct RouteSegment {
  RouteLeg* viaLeg = nullptr;  // null: a direct row (or the end row)
  RouteLeg* toLeg = nullptr;   // null: an airway awaiting its end (or the end row)
  char viaText[32] = {};       // airway, procedure, "%s TRANS", "%s.%s", "APPR TRANS", "MISSED APPR"
  char toText[8] = {};         // the TO leg's name
};

// Row n (from 1) of the list that holds anyLeg, with the route's SID, STAR and
// approach names: 1 with the row written, 0 (both legs null) for n = 0, an empty
// list or a row past the last.
int32_t GetRouteSegment(RouteLeg* anyLeg, int32_t n, const RouteRecord& route, RouteSegment& segment);
