// DIVERT NOW: the active route turned into a diversion to the selected alternate,
// as a route modification that EXEC makes active and ERASE throws away.
#pragma once

#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"

struct FmcModule;

// Frees every leg; legCount 0, no leg pointer; the rest of the record stays.
void FreeAllLegs(RouteRecord& route);
// Frees the legs behind the last leg named `name`, which becomes the last leg;
// without such a leg the route is left as it is. 1 when the leg was found.
int TruncateRouteAfterLeg(RouteRecord& route, const char* name);

// The diversion to the selected alternate by its route choice (direct, offset
// or via a route waypoint). A VIA waypoint no longer in the route refuses the
// divert (INVALID ENTRY); an offset divert on a full route posts ROUTE FULL and
// leaves the route and the mode as they were.
EntryResult DivertToAlternate(FmcModule& m);
// 6L ERASE on the ALTN detail page during a DIVERT modification.
void EraseDivert(FmcModule& m);
