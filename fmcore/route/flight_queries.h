// Small questions the pages and keys ask about the flight.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

// 0 without an active route; 1 while gross weight, reserves, cost index or cruise
// altitude is missing; else 2.
int32_t GetPerfInitState(const FmcModule& m);
// Whether the route flown (RTE 1, RTE 2, or the backup during a modification)
// has an origin / a destination.
int32_t ActiveRouteHasOrigin(const FmcModule& m);
int32_t ActiveRouteHasDestination(const FmcModule& m);
