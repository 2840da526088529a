// Small questions the pages and keys ask about the flight.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/routes_of_state.h"

// 0 without an active route; 1 while gross weight, reserves, cost index or cruise
// altitude is missing; else 2.
int32_t GetPerfInitState(const FmcStateRecord& state, const PerfRecord& p);
// Whether the route flown (RTE 1, RTE 2, or the backup during a modification;
// null when none, see RouteFlown) has an origin / a destination.
int32_t ActiveRouteHasOrigin(const RouteRecord* flown);
int32_t ActiveRouteHasDestination(const RouteRecord* flown);
