#include "fmcore/nav/route_distance.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/geodesy.h"

namespace {

// Leg 1 of the list that `legs` points into. The rewind is bounded so that a
// damaged list with a loop cannot hang the caller.
const RouteLeg* FirstLeg(const RouteRecord& route) {
  const RouteLeg* leg = route.legs;
  for (int steps = 0; leg != nullptr && leg->prev != nullptr && steps < 4 * MAX_ROUTE_LEGS; ++steps)
    leg = leg->prev;
  return leg;
}

}  // namespace

double RouteDistanceFrom(const RouteRecord& route, double lat, double lon) {
  double total = 0.0;
  double prevLat = lat, prevLon = lon;
  // legCount is trusted only as far as the list reaches.
  const RouteLeg* leg = FirstLeg(route);
  for (int i = 0; i < route.legCount && leg != nullptr; ++i, leg = leg->next) {
    if (leg->discontinuity != 0) continue;
    total += GreatCircleDistance(prevLat, prevLon, leg->lat, leg->lon);
    prevLat = leg->lat;
    prevLon = leg->lon;
  }
  return total + GreatCircleDistance(prevLat, prevLon, route.destLat, route.destLon);
}

double DistanceToLeg(const RouteRecord& route, int n, const FmcStateRecord& state) {
  if (route.legCount <= 0 || route.legs == nullptr) return 0.0;
  double total = 0.0;
  const RouteLeg* leg = FirstLeg(route);
  for (int i = 1; i < n && i <= route.legCount && leg != nullptr; ++i, leg = leg->next) total += leg->distance;
  return total + state.distanceToActive;
}
