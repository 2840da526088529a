/*
 * Takes the runway and approach legs out of a route and closes the gaps they leave.
 * RemoveApproachLegs starts with RemoveRunwayLeg and ends with Tidy, which also trims
 * discontinuities at either end; RemoveRunwayLeg alone only merges doubled ones.
 */
#include "fmcore/route/rte_page_arrival_removal.h"

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/runway_legs.h"

namespace {

// A discontinuity left first or last goes, then doubled ones.
void Tidy(RouteRecord& route) {
  if (RouteLeg* first = FirstLeg(route.legs); first != nullptr && first->discontinuity == 1)
    DeleteLeg(route, first->legNumber);
  if (route.legs != nullptr) {
    RouteLeg* last = route.legs;
    while (last->next != nullptr) last = last->next;
    if (last->discontinuity == 1) DeleteLeg(route, last->legNumber);
  }
  RemoveDoubleDiscontinuities(route);
  if (route.legCount == 0) route.legs = nullptr;
}

}  // namespace

void RemoveRunwayLeg(RouteRecord& route) {
  RemovePlaceholderLeg(route);
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (leg->legKind == LEG_RUNWAY && leg->discontinuity == 0) {
      DeleteLeg(route, leg->legNumber);
      // Only the first runway leg goes, and leaving here keeps the loop from stepping on through a
      // deleted leg.
      break;
    }
  }
  RemoveDoubleDiscontinuities(route);
}

void RemoveApproachLegs(RouteRecord& route) {
  RemoveRunwayLeg(route);
  RouteLeg* leg = FirstLeg(route.legs);
  while (leg != nullptr) {
    // Taken before the deletion, after which leg must not be read.
    RouteLeg* next = leg->next;
    // A discontinuity of the second kind is not deleted here but left to Tidy.
    if (leg->legKind == LEG_APPROACH || (leg->legKind == LEG_APPROACH_SECOND && leg->discontinuity == 0))
      DeleteLeg(route, leg->legNumber);
    leg = next;
  }
  Tidy(route);
}
