// Keeping the runway-dependent parts of a route's SID and STAR in step with its
// runways. Results that are scratchpad message ids are for the caller to post.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"

// Id of the scratchpad message ROUTE FULL; NO_PROCEDURE_MESSAGE: nothing to post.
inline constexpr int32_t PROCEDURE_ROUTE_FULL = 3;
inline constexpr int32_t NO_PROCEDURE_MESSAGE = -1;

// Links the STAR's part for the route's arrival runway in behind its last STAR
// leg. A part that would take the route past MAX_ROUTE_LEGS is dropped, the route
// stays as it was and the result is PROCEDURE_ROUTE_FULL.
int32_t LoadStarRunwayTransition(GetXmlFileInfoProc proclib, RouteRecord& route);

// Puts the runway part of the route's SID in front of its first leg. Returns the
// number of legs inserted (0: nothing), or -1 when they would take the route past
// MAX_ROUTE_LEGS (ROUTE FULL; the route unchanged).
int32_t InsertSidRunwayLegs(GetXmlFileInfoProc proclib, RouteRecord& route);

// After a departure / arrival runway change: the SID (STAR) stays with its runway
// part reloaded, or goes when it does not serve the new runway. Returns a message
// id to post or NO_PROCEDURE_MESSAGE.
// proclib: the procedures library's entry; offsetPathDirty: the module's request
// for the offset path, set when the legs change.
int32_t CheckSidAgainstRunway(GetXmlFileInfoProc proclib, int32_t& offsetPathDirty, RouteRecord& route,
                              RouteRecord& backup, FmcStateRecord& state, int32_t active);
int32_t CheckStarAgainstRunway(GetXmlFileInfoProc proclib, int32_t& offsetPathDirty, RouteRecord& route,
                               RouteRecord& backup, FmcStateRecord& state, int32_t active);
