#include "fmcore/route/route_upkeep.h"

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "common/systems/xnav_exchange_record.h"
#include "fmcore/route/lateral_offset.h"
#include "fmcore/state/routes_of_state.h"

namespace {

struct Position {
  double lat, lon;
};

// Where a newly started route begins: the aircraft when airborne, else the far
// end of the departure runway, or the origin airport, or the aircraft.
Position StartOfRoute(FmcModule& m, RouteRecord& route, Position fmc) {
  const bool hasOrigin = route.origin[0] != 0;
  const bool hasRunway = route.departureRunway[0] != 0;
  if (m.fmcState.onGround == 0 || (!hasOrigin && !hasRunway)) {
    route.fromLeg.legNumber = 0;
    return fmc;
  }
  if (hasRunway) {
    const char* designator = strnlen(route.departureRunway, sizeof route.departureRunway) > 2
                                 ? route.departureRunway + 2
                                 : "";
    const AirportRunwayRecord runway = FindRunwayRecord(m.navDb, route.origin, designator);
    if (runway.runwayLength == 0) return fmc;
    Position farEnd{};
    ProjectRhumbLineMagnetic(runway.lat, runway.lon, runway.runwayLength, runway.runwayHeading, farEnd.lat,
                             farEnd.lon);
    return farEnd;
  }
  const AirportRunwayRecord* airport = FindAirport(m.navDb, route.origin);
  return airport != nullptr ? Position{airport->lat, airport->lon} : fmc;
}

void SetFrom(RouteRecord& route, Position p) {
  route.fromLat = p.lat;
  route.fromLon = p.lon;
}

void ServeFromPointRequest(FmcModule& m, Position fmc) {
  RouteRecord* route = NumberedActiveRoute(m);
  if (route != nullptr) {
    FmcStateRecord& s = m.fmcState;
    route->legsChanged = 1;
    s.directToPrompts = RouteOfState(s.activeRouteState);
    s.interceptEntered = 0;
    SetFrom(*route, StartOfRoute(m, *route, fmc));
    m.offsetPathDirty = 1;
  }
  m.fromPointRequest = 0;
}

}  // namespace

void UpdateActivatedRoute(FmcModule& m, double fmcLat, double fmcLon) {
  FmcStateRecord& s = m.fmcState;
  const Position fmc{fmcLat, fmcLon};
  if (m.fromPointRequest != 0) ServeFromPointRequest(m, fmc);
  if (s.activeRouteState < RTE1_MODIFIED) {
    s.interceptEntered = 0;
    s.directToPrompts = 0;
  }
  for (RouteSlot slot : {ROUTE_RTE1, ROUTE_RTE2}) {
    RouteRecord& route = m.Route(slot);
    if (RouteHasLegs(route) && route.fromLat == POSITION_NONE) {
      SetFrom(route, fmc);
      m.offsetPathDirty = 1;
    }
  }
  // While a modification is made, its route starts at the aircraft until an
  // intercept course is entered.
  if (IsModifiedState(s.activeRouteState) && s.interceptEntered == 0) {
    RouteRecord& modified = *NumberedActiveRoute(m);
    if (modified.legsChanged != 0) SetFrom(modified, fmc);
  }
}

void UpdateRouteOffsets(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& rte1 = m.Route(ROUTE_RTE1);
  RouteRecord& rte2 = m.Route(ROUTE_RTE2);
  if (s.onGround != 0) {
    rte1.offset = rte2.offset = 0;
    rte1.fromLeg.legNumber = rte2.fromLeg.legNumber = m.Route(ROUTE_MOD_BACKUP).fromLeg.legNumber = 0;
  }
  const int32_t flown = RouteOfState(s.activeRouteState);
  if (flown != 1) rte1.offset = 0;
  if (flown != 2) rte2.offset = 0;
  if (m.offsetPathDirty != 0 && flown != 0) {
    const RouteLeg* exchangeLeg = m.xnavExchange != nullptr ? m.xnavExchange->leg : nullptr;
    ComputeOffsetPath(*NumberedActiveRoute(m), exchangeLeg, s.fmcLat, s.fmcLon, s.courseToActive);
    m.offsetPathDirty = 0;
  }
  for (RouteRecord* route : {&rte1, &rte2}) {
    if (route->fromLat == POSITION_NONE && route->fromLon == POSITION_NONE) SetFrom(*route, Position{s.fmcLat, s.fmcLon});
  }
}
