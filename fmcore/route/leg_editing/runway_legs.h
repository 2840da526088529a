// The arrival's runway extension and placeholder legs, the approach that goes with
// the route's runway, and the per-tick check of the stored destination runways.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"

// Deletes the first placeholder leg (not a discontinuity), then tidies double
// discontinuities.
void RemovePlaceholderLeg(RouteRecord& route);

// Puts the extension leg "RX" + destination runway at the position in front of the
// route's first runway leg, with a "DISCO" discontinuity in front of it unless the
// runway leg is leg 1 or already follows one. 1 when placed; 0, and no change,
// without a runway leg or without room for the legs it adds (ROUTE FULL).
int32_t InsertRunwayExtension(RouteRecord& route, double lat, double lon);

// 1-based position of the first runway entry (selected 0) of the ARRIVALS list
// named after the route's first runway leg; 0 when there is none.
int32_t FindApproachForRunway(const RouteRecord& route, const ProcedureListNode* list);

// A destination runway copy that belongs to another airport than the route's
// destination counts as absent from now on.
void ClearStaleDestinationRunways(RouteRecord& rte1, RouteRecord& rte2);
