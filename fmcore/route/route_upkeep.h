// The route flown kept in step each tick, after the position and before the keys
// (UpdateActivatedRoute) and last of the tasks (UpdateRouteOffsets).
#pragma once

#include "fmcore/state/fmc_module_state.h"

// A requested new FROM point of the route flown (FMC position, departure runway
// or origin, in degrees) and the marks that go with it.
void UpdateActivatedRoute(FmcModule& m, double fmcLat, double fmcLon);
// Lateral offsets: none on the ground or on a route not flown; the offset path
// computed again when it was asked for; unset FROM points take the position.
void UpdateRouteOffsets(FmcModule& m);
