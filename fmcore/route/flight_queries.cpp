/*
 * Answers from the records passed in and changes nothing.
 */
#include "fmcore/route/flight_queries.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/fmc_module_state.h"

int32_t GetPerfInitState(const FmcStateRecord& state, const PerfRecord& p) {
  if (!IsRouteFlown(state.activeRouteState)) return 0;
  // Zero means not entered for three of these; the cost index has its own marker, COST_INDEX_NONE.
  if (p.grossWeight == 0 || p.reserves == 0 || p.costIndex == COST_INDEX_NONE || p.cruiseAltitude == 0) return 1;
  return 2;
}

int32_t ActiveRouteHasOrigin(const RouteRecord* r) {
  return r && r->origin[0] != 0 ? 1 : 0;
}

int32_t ActiveRouteHasDestination(const RouteRecord* r) {
  return r && r->destination[0] != 0 ? 1 : 0;
}
