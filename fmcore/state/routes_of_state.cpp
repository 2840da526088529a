#include "fmcore/state/routes_of_state.h"

#include "common/fmc/fmc_state_enums.h"

const RouteRecord* RouteFlown(const FmcModule& m) {
  switch (m.fmcState.activeRouteState) {
    case RTE1_ACTIVE: return &m.Route(ROUTE_RTE1);
    case RTE2_ACTIVE: return &m.Route(ROUTE_RTE2);
    case RTE1_MODIFIED:
    case RTE2_MODIFIED: return &m.Route(ROUTE_MOD_BACKUP);
    default: return nullptr;
  }
}

RouteRecord* RouteFlown(FmcModule& m) {
  return const_cast<RouteRecord*>(RouteFlown(static_cast<const FmcModule&>(m)));
}

const RouteRecord* NumberedActiveRoute(const FmcModule& m) {
  const int32_t n = RouteOfState(m.fmcState.activeRouteState);
  if (n == 0) return nullptr;
  return &m.Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1);
}

RouteRecord* NumberedActiveRoute(FmcModule& m) {
  return const_cast<RouteRecord*>(NumberedActiveRoute(static_cast<const FmcModule&>(m)));
}
