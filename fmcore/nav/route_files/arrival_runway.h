// Completing a route after it was read or its approach loaded: the FROM point,
// the origin and destination positions and the stored runway records.
#pragma once

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"

// The first runway leg (not a discontinuity) gives destRunway; a runway leg
// without altitude takes the runway elevation as its altitude constraint. No
// runway leg: the destination runway copy counts as absent.
void AttachArrivalRunway(const NavDatabase& db, RouteRecord& route);

// FROM point at the far end of the departure runway, at the origin airport, or at
// the FMC position; origin and destination positions; destination runway.
void CompleteLoadedRoute(const NavDatabase& db, RouteRecord& route, const FmcStateRecord& state);
