// Which route record the active route state names.
#pragma once

#include "fmcore/state/fmc_module_state.h"

// The route the aircraft flies: RTE 1, RTE 2, or the backup while a
// modification of either waits for EXEC; null without an active route.
const RouteRecord* RouteFlown(const FmcModule& m);
RouteRecord* RouteFlown(FmcModule& m);

// The numbered route of the state, RTE 1 or RTE 2, also while it is being
// modified; null without an active route.
RouteRecord* NumberedActiveRoute(FmcModule& m);
const RouteRecord* NumberedActiveRoute(const FmcModule& m);
