#include "fmcore/route/flight_queries.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/fmc_module_state.h"

int32_t GetPerfInitState(const FmcModule& m) {
  if (!IsRouteFlown(m.fmcState.activeRouteState)) return 0;
  const PerfRecord& p = m.perfAct;
  if (p.grossWeight == 0 || p.reserves == 0 || p.costIndex == COST_INDEX_NONE || p.cruiseAltitude == 0) return 1;
  return 2;
}

int32_t ActiveRouteHasOrigin(const FmcModule& m) {
  const RouteRecord* r = RouteFlown(m);
  return r && r->origin[0] != 0 ? 1 : 0;
}

int32_t ActiveRouteHasDestination(const FmcModule& m) {
  const RouteRecord* r = RouteFlown(m);
  return r && r->destination[0] != 0 ? 1 : 0;
}
