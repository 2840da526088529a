/*
 * Keeps the FROM point, the intercept and direct-to marks and the lateral offsets of the routes in
 * step with the aircraft and the route state. UpdateActivatedRoute answers a requested FROM point
 * and moves the start of a modified route; UpdateRouteOffsets then drops offsets that no longer
 * apply and has the offset path computed. RouteUpkeepParts holds references, so offsetPathDirty
 * raised in the first is seen and cleared by the second.
 */
#include "fmcore/route/route_upkeep.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/lateral_offset.h"

namespace {

struct Position {
  double lat, lon;
};

// Where a newly started route begins: the aircraft when airborne, else the far
// end of the departure runway, or the origin airport, or the aircraft.
Position StartOfRoute(const RouteUpkeepParts& parts, RouteRecord& route, Position fmc) {
  const bool hasOrigin = route.origin[0] != 0;
  const bool hasRunway = route.departureRunway[0] != 0;
  if (parts.state.onGround == 0 || (!hasOrigin && !hasRunway)) {
    route.fromLeg.legNumber = 0;
    return fmc;
  }
  if (hasRunway) {
    // The field holds "RW" and the designator, so "RW27L" is looked up as "27L". strnlen keeps the
    // length test inside the field, and a text of two characters or fewer gives an empty
    // designator.
    const char* designator = strnlen(route.departureRunway, sizeof route.departureRunway) > 2
                                 ? route.departureRunway + 2
                                 : "";
    const AirportRunwayRecord runway = FindRunwayRecord(parts.navDb, route.origin, designator);
    // A record of zero length has no far end to project to, so the route starts at the FMC
    // position.
    if (runway.runwayLength == 0) return fmc;
    Position farEnd{};
    ProjectRhumbLineMagnetic(runway.lat, runway.lon, runway.runwayLength, runway.runwayHeading, farEnd.lat,
                             farEnd.lon);
    return farEnd;
  }
  const AirportRunwayRecord* airport = FindAirport(parts.navDb, route.origin);
  return airport != nullptr ? Position{airport->lat, airport->lon} : fmc;
}

void SetFrom(RouteRecord& route, Position p) {
  route.fromLat = p.lat;
  route.fromLon = p.lon;
}

void ServeFromPointRequest(const RouteUpkeepParts& parts, Position fmc) {
  RouteRecord* route = NumberedActiveRoute(parts.routes, parts.state.activeRouteState);
  if (route != nullptr) {
    FmcStateRecord& s = parts.state;
    route->legsChanged = 1;
    // The direct-to prompts carry the number of the route the active state belongs to.
    s.directToPrompts = RouteOfState(s.activeRouteState);
    s.interceptEntered = 0;
    SetFrom(*route, StartOfRoute(parts, *route, fmc));
    parts.offsetPathDirty = 1;
  }
  // Cleared even when no route is active, so an old request cannot act on a route activated later.
  parts.fromPointRequest = 0;
}

}  // namespace

RouteUpkeepParts RouteUpkeepPartsOf(FmcModule& m) {
  return RouteUpkeepParts{m.fmcState, m.routes, m.navDb, m.fromPointRequest, m.offsetPathDirty};
}

void UpdateActivatedRoute(const RouteUpkeepParts& parts, double fmcLat, double fmcLon) {
  FmcStateRecord& s = parts.state;
  const Position fmc{fmcLat, fmcLon};
  if (parts.fromPointRequest != 0) ServeFromPointRequest(parts, fmc);
  // This relies on the order of the state values: those below RTE1_MODIFIED have no modification
  // to keep the marks for.
  if (s.activeRouteState < RTE1_MODIFIED) {
    s.interceptEntered = 0;
    s.directToPrompts = 0;
  }
  for (RouteSlot slot : {ROUTE_RTE1, ROUTE_RTE2}) {
    RouteRecord& route = parts.routes[slot];
    // Only routes with legs are given a start here; UpdateRouteOffsets does the same for the
    // others at the end of the tick.
    if (RouteHasLegs(route) && route.fromLat == POSITION_NONE) {
      SetFrom(route, fmc);
      parts.offsetPathDirty = 1;
    }
  }
  // While a modification is made, its route starts at the aircraft until an
  // intercept course is entered.
  if (IsModifiedState(s.activeRouteState) && s.interceptEntered == 0) {
    // The pointer is used without a null test because IsModifiedState has just held for the same
    // state.
    RouteRecord& modified = *NumberedActiveRoute(parts.routes, s.activeRouteState);
    if (modified.legsChanged != 0) SetFrom(modified, fmc);
  }
}

void UpdateRouteOffsets(const RouteUpkeepParts& parts, const XnavExchangeRecord* exchange) {
  FmcStateRecord& s = parts.state;
  RouteRecord& rte1 = parts.routes[ROUTE_RTE1];
  RouteRecord& rte2 = parts.routes[ROUTE_RTE2];
  if (s.onGround != 0) {
    rte1.offset = rte2.offset = 0;
    rte1.fromLeg.legNumber = rte2.fromLeg.legNumber = parts.routes[ROUTE_MOD_BACKUP].fromLeg.legNumber = 0;
  }
  const int32_t flown = RouteOfState(s.activeRouteState);
  // With no route flown the number is 0, so both offsets are cleared.
  if (flown != 1) rte1.offset = 0;
  if (flown != 2) rte2.offset = 0;
  // The request stays raised while no route is flown and is served once one is. It comes after the
  // clearing above, so the path is computed from the offset that remains.
  if (parts.offsetPathDirty != 0 && flown != 0) {
    const RouteLeg* exchangeLeg = exchange != nullptr ? exchange->leg : nullptr;
    ComputeOffsetPath(*NumberedActiveRoute(parts.routes, s.activeRouteState), exchangeLeg, s.fmcLat, s.fmcLon,
                      s.courseToActive);
    parts.offsetPathDirty = 0;
  }
  for (RouteRecord* route : {&rte1, &rte2}) {
    if (route->fromLat == POSITION_NONE && route->fromLon == POSITION_NONE) SetFrom(*route, Position{s.fmcLat, s.fmcLon});
  }
}
