// Which route record the active route state names.
#pragma once

#include <cstdint>

#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/fmc_module_state.h"

// The module's route records, indexed by RouteSlot (FmcModule::routes).
using RouteSlots = RouteRecord[ROUTE_SLOT_COUNT];

// The route the aircraft flies: RTE 1, RTE 2, or the backup while a
// modification of either waits for EXEC; null without an active route.
const RouteRecord* RouteFlown(const RouteSlots& routes, int32_t activeRouteState);
const RouteRecord* RouteFlown(const FmcModule& m);
RouteRecord* RouteFlown(FmcModule& m);

// The numbered route of the state, RTE 1 or RTE 2, also while it is being
// modified; null without an active route.
const RouteRecord* NumberedActiveRoute(const RouteSlots& routes, int32_t activeRouteState);
RouteRecord* NumberedActiveRoute(RouteSlots& routes, int32_t activeRouteState);
const RouteRecord* NumberedActiveRoute(const FmcModule& m);
RouteRecord* NumberedActiveRoute(FmcModule& m);
