/*
 * Maintains what hangs on a route's destination runway: a placeholder leg ahead of the runway leg,
 * the matching entry in a procedure list, and the stored runway length. The runway leg, found by
 * its kind, anchors both the insertion and the list lookup, which return 0 without one.
 */
#include "fmcore/route/leg_editing/runway_legs.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"

void RemovePlaceholderLeg(RouteRecord& route) {
  const int32_t n = FindFirstLegByKind(route, LEG_PLACEHOLDER);
  if (n > 0) DeleteLeg(route, n);
  // Taking out the placeholder can bring two discontinuities together.
  RemoveDoubleDiscontinuities(route);
}

int32_t InsertRunwayExtension(RouteRecord& route, double lat, double lon) {
  const int32_t n = FindFirstLegByKind(route, LEG_RUNWAY);
  if (n < 1) return 0;
  const RouteLeg* runwayLeg = FindLeg(route.legs, static_cast<int16_t>(n));
  const bool needsDisco = n > 1 && runwayLeg->prev != nullptr && runwayLeg->prev->discontinuity != 1;
  // Room for both legs is checked up front, so a nearly full route is not left with a
  // discontinuity alone.
  if (!RouteHasRoomFor(route, needsDisco ? 2 : 1)) return 0;

  char designator[4];
  std::snprintf(designator, sizeof designator, "%.3s", route.destRunway.runway);
  char name[16];
  std::snprintf(name, sizeof name, "RX%-3s", designator);

  // With the runway at leg 5 and no discontinuity before it, the discontinuity goes in at 5 and
  // the extension at 6, just ahead of the runway.
  int32_t at = n;
  if (needsDisco) {
    RouteLeg* disco = NewLeg(route, lat, lon, LEG_WAYPOINT, "DISCO", at);
    disco->discontinuity = 1;
    ++at;
  }
  RouteLeg* extension = NewLeg(route, lat, lon, LEG_PLACEHOLDER, name, at);
  extension->navFrequency = 0.0f;
  if (n == 1) extension->activeFlag = 1;
  return 1;
}

int32_t FindApproachForRunway(const RouteRecord& route, const ProcedureListNode* list) {
  if (list == nullptr || route.legs == nullptr) return 0;
  const int32_t n = FindFirstLegByKind(route, LEG_RUNWAY);
  if (n < 1) return 0;
  const RouteLeg* runwayLeg = FindLeg(route.legs, static_cast<int16_t>(n));
  char designator[8];
  // Skips the two characters ahead of the designator in the leg name: RW13L gives 13L.
  std::snprintf(designator, sizeof designator, "%.5s", runwayLeg->name + 2);
  while (list->prev != nullptr) list = list->prev;
  int32_t position = 1;
  // Selected entries are passed over but still counted, so the result is a place in the full list,
  // from 1.
  for (; list != nullptr; list = list->next, ++position) {
    if (list->selected == 0 && std::strncmp(list->name, designator, sizeof list->name) == 0)
      return position;
  }
  return 0;
}

void ClearStaleDestinationRunways(RouteRecord& rte1, RouteRecord& rte2) {
  for (RouteRecord* route : {&rte1, &rte2}) {
    AirportRunwayRecord& record = route->destRunway;
    // A record for another airport loses just its length; its other fields stay as they were.
    if (record.runwayLength != 0 &&
        std::strncmp(route->destination, record.icao, sizeof record.icao) != 0)
      record.runwayLength = 0;
  }
}
