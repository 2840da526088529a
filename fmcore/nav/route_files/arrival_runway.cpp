/*
 * Fills in a route's runway records and end positions from the navigation database.
 * CompleteLoadedRoute settles the start position, the origin, the destination and the arrival
 * runway, while AttachArrivalRunway renews just the arrival runway and can give its leg an
 * altitude. Both take the first runway leg from the front of the list. A runwayLength of 0 marks a
 * runway record as absent, whatever its other fields still hold.
 */
#include "fmcore/nav/route_files/arrival_runway.h"

#include <cstdio>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"

namespace {

const RouteLeg* FirstRunwayLeg(const RouteRecord& route) {
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (leg->discontinuity == 0 && leg->legKind == LEG_RUNWAY) return leg;
  return nullptr;
}

// Cuts both fields to bounded copies before the lookup; callers pass a runway name from its third
// character, so RW27L is looked up as 27L.
AirportRunwayRecord RunwayOf(const NavDatabase& db, const char* icaoField, const char* designatorField) {
  char icao[8];
  std::snprintf(icao, sizeof icao, "%.4s", icaoField);
  char designator[8];
  std::snprintf(designator, sizeof designator, "%.3s", designatorField);
  return FindRunwayRecord(db, icao, designator);
}

void FromFmcPosition(RouteRecord& route, const FmcStateRecord& state) {
  route.fromLat = state.fmcLat;
  route.fromLon = state.fmcLon;
}

}  // namespace

void AttachArrivalRunway(const NavDatabase& db, RouteRecord& route) {
  if (route.legs == nullptr) return;
  RouteLeg* leg = const_cast<RouteLeg*>(FirstRunwayLeg(route));
  if (leg == nullptr) {
    route.destRunway.runwayLength = 0;
    return;
  }
  route.destRunway = RunwayOf(db, route.destination, leg->name + 2);
  if (leg->altitude == 0) {
    // Clears the low 16 flag bits and keeps the high 16: 0x00030002 becomes 0x00030000. An
    // altitude already on the leg skips this block.
    leg->constraintFlags &= 0xFFFF0000u;
    leg->altitude = route.destRunway.elevation;
  }
}

void CompleteLoadedRoute(const NavDatabase& db, RouteRecord& route, const FmcStateRecord& state) {
  bool fromOrigin = false;
  if (route.departureRunway[0] != '\0') {
    const AirportRunwayRecord runway = RunwayOf(db, route.origin, route.departureRunway + 2);
    if (runway.runwayLength != 0) {
      // The route starts one runway length along the runway's heading, while the origin stays at
      // the record's own position.
      ProjectRhumbLineMagnetic(runway.lat, runway.lon, runway.runwayLength, runway.runwayHeading,
                               route.fromLat, route.fromLon);
      route.originLat = runway.lat;
      route.originLon = runway.lon;
      route.originRunway = runway;
    } else {
      FromFmcPosition(route, state);
      route.originRunway.runwayLength = 0;
    }
  } else if (route.origin[0] == '\0') {
    FromFmcPosition(route, state);
    route.originRunway.runwayLength = 0;
  } else {
    // An origin without a departure runway: the airport's position is looked up below.
    fromOrigin = true;
  }
  if (fromOrigin) {
    char icao[8];
    std::snprintf(icao, sizeof icao, "%.4s", route.origin);
    if (const AirportRunwayRecord* airport = FindAirport(db, icao)) {
      route.fromLat = route.originLat = airport->lat;
      route.fromLon = route.originLon = airport->lon;
    } else {
      FromFmcPosition(route, state);
    }
    route.originRunway.runwayLength = 0;
  }
  char destination[8];
  std::snprintf(destination, sizeof destination, "%.4s", route.destination);
  // An airport that is not found leaves the destination position and elevation as they were.
  if (const AirportRunwayRecord* airport = FindAirport(db, destination)) {
    route.destLat = airport->lat;
    route.destLon = airport->lon;
    route.destElevation = airport->elevation;
  }
  if (route.legs != nullptr) {
    const RouteLeg* leg = FirstRunwayLeg(route);
    if (leg != nullptr) {
      route.destRunway = RunwayOf(db, route.destination, leg->name + 2);
    } else {
      route.destRunway.runwayLength = 0;
    }
  }
}
