#include "fmcore/route/procedures/transition_splices.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/procedures/procedure_splices.h"

namespace {

bool Candidate(const RouteLeg& leg, int32_t ownKind) { return leg.legKind != ownKind; }

// STAR and approach: searched from the route's end backwards, in front of P only.
int32_t MergeInFront(RouteRecord& route, RouteRecord& list, int32_t p, int32_t ownKind) {
  if (route.legs == nullptr || list.legs == nullptr || p < 1) return 0;
  const RouteLeg* first = FirstLeg(list.legs);
  const RouteLeg* match = LastLegOf(route.legs);
  for (; match != nullptr; match = match->prev)
    if (match->legNumber < p && Candidate(*match, ownKind) && RouteLegMatches(*match, *first)) break;
  if (match == nullptr) return 0;
  const int32_t m = match->legNumber;
  if (!RouteLegsFit(route.legCount - (p - m) + CountListLegs(list))) return SPLICE_ROUTE_FULL;
  for (int32_t r = 0; r < p - m; ++r) RemoveLeg(route, m);
  LinkListBefore(RouteLegAt(route, m), list);
  RenumberRouteLegs(route);
  return 1;
}

int32_t SpliceInFront(RouteRecord& list, RouteRecord& route, int32_t ownKind) {
  if (list.legs == nullptr || route.legs == nullptr) return 0;
  const int32_t p = FindFirstLegByKind(route, ownKind);
  if (p < 1) return 0;
  const int32_t merged = MergeInFront(route, list, p, ownKind);
  if (merged != 0) return merged;
  RouteLeg* start = RouteLegAt(route, p);
  const bool needsDiscontinuity = start->prev != nullptr && start->prev->discontinuity != 1;
  if (!RouteLegsFit(route.legCount + CountListLegs(list) + (needsDiscontinuity ? 1 : 0))) return SPLICE_ROUTE_FULL;
  if (needsDiscontinuity) InsertTempDiscontinuity(route, p);
  LinkListBefore(start, list);
  RenumberRouteLegs(route);
  return route.legCount;
}

}  // namespace

int32_t MergeStarTransition(RouteRecord& route, RouteRecord& list, int32_t position) {
  return MergeInFront(route, list, position, LEG_STAR);
}

int32_t MergeApproachTransition(RouteRecord& route, RouteRecord& list, int32_t position) {
  return MergeInFront(route, list, position, LEG_APPROACH);
}

int32_t SpliceStarTransition(RouteRecord& list, RouteRecord& route) { return SpliceInFront(list, route, LEG_STAR); }

int32_t SpliceApproachTransition(RouteRecord& list, RouteRecord& route) {
  return SpliceInFront(list, route, LEG_APPROACH);
}

int32_t MergeSidTransition(RouteRecord& route, RouteRecord& list, int32_t a) {
  if (route.legs == nullptr || list.legs == nullptr || a < 1) return 0;
  const RouteLeg* last = LastLegOf(list.legs);
  const RouteLeg* match = FirstLeg(route.legs);
  for (; match != nullptr; match = match->next)
    if (match->legNumber > a && Candidate(*match, LEG_SID) && RouteLegMatches(*match, *last)) break;
  if (match == nullptr) return 0;
  const int32_t m = match->legNumber;
  if (!RouteLegsFit(route.legCount - (m - a) + CountListLegs(list))) return SPLICE_ROUTE_FULL;
  for (int32_t r = 0; r < m - a; ++r) RemoveLeg(route, a + 1);
  LinkListAfter(RouteLegAt(route, a), list);
  RenumberRouteLegs(route);
  return 1;
}

int32_t SpliceSidTransition(RouteRecord& list, RouteRecord& route) {
  if (list.legs == nullptr || route.legs == nullptr) return 0;
  const int32_t a = FindLastLegByKind(route, LEG_SID);
  if (a < 1) return 0;
  const int32_t merged = MergeSidTransition(route, list, a);
  if (merged != 0) return merged;
  RouteLeg* end = RouteLegAt(route, a);
  const bool needsDiscontinuity = end->next != nullptr && end->next->discontinuity != 1;
  if (!RouteLegsFit(route.legCount + CountListLegs(list) + (needsDiscontinuity ? 1 : 0))) return SPLICE_ROUTE_FULL;
  if (needsDiscontinuity) InsertTempDiscontinuity(route, a + 1);
  LinkListAfter(end, list);
  RenumberRouteLegs(route);
  return route.legCount;
}
