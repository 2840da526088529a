/*
 * Deletes legs from a route by kind, then cleans up the discontinuities this leaves at the ends or
 * side by side. The Remove functions do the deleting. The TakeOut functions wrap them for
 * arrivals: a KeptArrivalFixes is built while the old legs are still in place, and its
 * CloseAfterKeptFixes runs once they are gone.
 */
#include "fmcore/route/procedures/procedure_removal.h"

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/runway_legs.h"
#include "fmcore/route/procedures/kept_arrival_fixes.h"

namespace {

template <typename Drop>
void DeleteLegsWhere(RouteRecord& route, Drop drop) {
  RouteLeg* leg = FirstLeg(route.legs);
  while (leg != nullptr) {
    RouteLeg* next = leg->next;
    // The number is read from the leg at the moment of deletion, not counted by the loop, so it
    // holds even if earlier deletions renumbered the list.
    if (drop(*leg)) DeleteLeg(route, leg->legNumber);
    leg = next;
  }
}

// A leg of the kind that carries a discontinuity flag is spared by this test, whereas kinds
// compared directly in the lambdas go with or without the flag.
bool Unflagged(const RouteLeg& leg, int32_t kind) { return leg.legKind == kind && leg.discontinuity == 0; }

}  // namespace

void TidyRouteEnds(RouteRecord& route) {
  if (RouteLeg* first = FirstLeg(route.legs); first != nullptr && first->discontinuity == 1)
    DeleteLeg(route, first->legNumber);
  // Tested again because the step above may have emptied the list, as with a route that held a
  // single discontinuity.
  if (route.legs != nullptr) {
    RouteLeg* last = FirstLeg(route.legs);
    while (last->next != nullptr) last = last->next;
    if (last->discontinuity == 1) DeleteLeg(route, last->legNumber);
  }
  RemoveDoubleDiscontinuities(route);
  if (route.legs == nullptr || route.legCount == 0) {
    route.legs = nullptr;
    route.legCount = 0;
  }
}

void RemoveStarLegs(RouteRecord& route) {
  DeleteLegsWhere(route, [](const RouteLeg& l) {
    // Runway-part legs go here even when flagged; RemoveStarRunwayTransition leaves the flagged
    // ones.
    return l.legKind == LEG_STAR || l.legKind == LEG_STAR_RUNWAY || Unflagged(l, LEG_STAR_SECOND);
  });
  TidyRouteEnds(route);
}

void RemoveSidLegs(RouteRecord& route) {
  DeleteLegsWhere(route, [](const RouteLeg& l) {
    return l.legKind == LEG_SID || l.legKind == LEG_SID_RUNWAY || Unflagged(l, LEG_SID_SECOND);
  });
  TidyRouteEnds(route);
}

void RemoveStarRunwayTransition(RouteRecord& route) {
  DeleteLegsWhere(route, [](const RouteLeg& l) { return Unflagged(l, LEG_STAR_RUNWAY); });
  TidyRouteEnds(route);
}

void RemoveSidRunwayLegs(RouteRecord& route) {
  DeleteLegsWhere(route, [](const RouteLeg& l) { return Unflagged(l, LEG_SID_RUNWAY); });
  TidyRouteEnds(route);
}

void RemoveRunwayLeg(RouteRecord& route) {
  RemovePlaceholderLeg(route);
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (Unflagged(*leg, LEG_RUNWAY)) {
      DeleteLeg(route, leg->legNumber);
      // Stops at the first match, which also keeps the loop from reading the next link of a
      // deleted leg. The route's ends are not tidied here.
      break;
    }
  }
  RemoveDoubleDiscontinuities(route);
}

void RemoveApproachLegs(RouteRecord& route) {
  // The runway leg has its own kind, which the filter below does not match, so it is taken out
  // separately.
  RemoveRunwayLeg(route);
  DeleteLegsWhere(route,
                  [](const RouteLeg& l) { return l.legKind == LEG_APPROACH || Unflagged(l, LEG_APPROACH_SECOND); });
  TidyRouteEnds(route);
}

void TakeOutStar(RouteRecord& route, bool activeRoute) {
  // Must be built before the removal, since the place where the arrival joined can't be found once
  // its legs are gone.
  KeptArrivalFixes kept(route, ARRIVAL_STAR, activeRoute);
  RemoveStarLegs(route);
  kept.CloseAfterKeptFixes();
}

void TakeOutStarRunwayPart(RouteRecord& route, bool activeRoute) {
  KeptArrivalFixes kept(route, ARRIVAL_STAR_RUNWAY, activeRoute);
  RemoveStarRunwayTransition(route);
  kept.CloseAfterKeptFixes();
}

void TakeOutApproach(RouteRecord& route, bool activeRoute) {
  KeptArrivalFixes kept(route, ARRIVAL_APPROACH, activeRoute);
  RemoveApproachLegs(route);
  kept.CloseAfterKeptFixes();
}

void TakeOutArrival(RouteRecord& route, bool activeRoute) {
  // One object covers the STAR and the approach together and closes only after the last removal,
  // so the join is worked out from the complete arrival and not from a half-removed one.
  KeptArrivalFixes kept(route, ARRIVAL_STAR | ARRIVAL_APPROACH, activeRoute);
  RemoveStarRunwayTransition(route);
  RemoveStarLegs(route);
  RemoveRunwayLeg(route);
  RemoveApproachLegs(route);
  kept.CloseAfterKeptFixes();
}
