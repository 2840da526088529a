/*
 * Picks a route record from the active route state. The overloads on the slot array make the
 * choice, and the FmcModule ones pass them the module's routes and state. While a modification is
 * pending, RouteFlown gives the backup slot, NumberedActiveRoute a numbered one.
 */
#include "fmcore/state/routes_of_state.h"

#include "common/fmc/fmc_state_enums.h"

const RouteRecord* RouteFlown(const RouteSlots& routes, int32_t activeRouteState) {
  switch (activeRouteState) {
    case RTE1_ACTIVE: return &routes[ROUTE_RTE1];
    case RTE2_ACTIVE: return &routes[ROUTE_RTE2];
    case RTE1_MODIFIED:
    case RTE2_MODIFIED: return &routes[ROUTE_MOD_BACKUP];
    default: return nullptr;
  }
}

const RouteRecord* RouteFlown(const FmcModule& m) { return RouteFlown(m.routes, m.fmcState.activeRouteState); }

RouteRecord* RouteFlown(FmcModule& m) {
  // The cast to const selects the const overload; without it this function would call itself
  // without end. The record belongs to m, which came in non-const.
  return const_cast<RouteRecord*>(RouteFlown(static_cast<const FmcModule&>(m)));
}

const RouteRecord* NumberedActiveRoute(const RouteSlots& routes, int32_t activeRouteState) {
  const int32_t n = RouteOfState(activeRouteState);
  if (n == 0) return nullptr;
  return &routes[n == 2 ? ROUTE_RTE2 : ROUTE_RTE1];
}

RouteRecord* NumberedActiveRoute(RouteSlots& routes, int32_t activeRouteState) {
  return const_cast<RouteRecord*>(NumberedActiveRoute(static_cast<const RouteSlots&>(routes), activeRouteState));
}

const RouteRecord* NumberedActiveRoute(const FmcModule& m) {
  return NumberedActiveRoute(m.routes, m.fmcState.activeRouteState);
}

RouteRecord* NumberedActiveRoute(FmcModule& m) {
  return const_cast<RouteRecord*>(NumberedActiveRoute(static_cast<const FmcModule&>(m)));
}
