/*
 * Joins a transition's legs to the side of its procedure that faces the rest of the route. STAR
 * and approach share one path in front of the procedure, and the SID has a mirrored one behind it.
 * Each first tries to merge at a shared fix and, without one, links the list next to the
 * procedure, with a discontinuity on the far side where needed. Lookups by number rely on legs
 * numbered from 1 without gaps, so each splice ends by renumbering.
 */
#include "fmcore/route/procedures/transition_splices.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/procedures/procedure_splices.h"

namespace {

RouteLeg* LastOf(RouteLeg* leg) {
  leg = FirstLeg(leg);
  while (leg != nullptr && leg->next != nullptr) leg = leg->next;
  return leg;
}

int32_t CountLegs(const RouteRecord& list) {
  int32_t n = 0;
  for (const RouteLeg* leg = FirstLeg(list.legs); leg != nullptr; leg = leg->next) ++n;
  return n;
}

bool Fits(int32_t legs) { return legs >= 0 && legs <= MAX_ROUTE_LEGS; }

RouteLeg* Leg(RouteRecord& route, int32_t n) {
  return n >= 1 && n <= INT16_MAX ? FindLeg(route.legs, static_cast<int16_t>(n)) : nullptr;
}

void LinkBefore(RouteLeg* at, RouteRecord& list) {
  RouteLeg* first = FirstLeg(list.legs);
  RouteLeg* last = LastOf(first);
  first->prev = at->prev;
  if (at->prev != nullptr) at->prev->next = first;
  last->next = at;
  at->prev = last;
  list.legs = nullptr;
  list.legCount = 0;
}

void LinkAfter(RouteLeg* at, RouteRecord& list) {
  RouteLeg* first = FirstLeg(list.legs);
  RouteLeg* last = LastOf(first);
  last->next = at->next;
  if (at->next != nullptr) at->next->prev = last;
  at->next = first;
  first->prev = at;
  list.legs = nullptr;
  list.legCount = 0;
}

// Legs of the procedure's own kind are no merge points.
bool Candidate(const RouteLeg& leg, int32_t ownKind) { return leg.legKind != ownKind; }

// STAR and approach: searched from the route's end backwards, in front of P only.
int32_t MergeInFront(RouteRecord& route, RouteRecord& list, int32_t p, int32_t ownKind) {
  if (route.legs == nullptr || list.legs == nullptr || p < 1) return 0;
  const RouteLeg* first = FirstLeg(list.legs);
  const RouteLeg* match = LastOf(route.legs);
  for (; match != nullptr; match = match->prev)
    if (match->legNumber < p && Candidate(*match, ownKind) && RouteLegMatches(*match, *first)) break;
  if (match == nullptr) return 0;
  const int32_t m = match->legNumber;
  // Legs m to p - 1 go, the match included, because the list's first leg is the same fix. With 12
  // legs, p = 8, m = 5 and a list of 4, the result is 12 - 3 + 4 = 13 legs.
  if (!Fits(route.legCount - (p - m) + CountLegs(list))) return SPLICE_ROUTE_FULL;
  for (int32_t r = 0; r < p - m; ++r) RemoveLeg(route, m);
  LinkBefore(Leg(route, m), list);
  RenumberRouteLegs(route);
  return 1;
}

int32_t SpliceInFront(RouteRecord& list, RouteRecord& route, int32_t ownKind) {
  if (list.legs == nullptr || route.legs == nullptr) return 0;
  const int32_t p = FindFirstLegByKind(route, ownKind);
  if (p < 1) return 0;
  const int32_t merged = MergeInFront(route, list, p, ownKind);
  if (merged != 0) return merged;
  RouteLeg* start = Leg(route, p);
  const bool needsDiscontinuity = start->prev != nullptr && start->prev->discontinuity != 1;
  if (!Fits(route.legCount + CountLegs(list) + (needsDiscontinuity ? 1 : 0))) return SPLICE_ROUTE_FULL;
  // The insertion shifts the procedure's number but not the start pointer, so the list lands
  // between discontinuity and procedure. With 10 legs, p = 6 and a list of 3, the discontinuity is
  // 6, the list 7 to 9 and the procedure starts at 10.
  if (needsDiscontinuity) InsertTempDiscontinuity(route, p);
  LinkBefore(start, list);
  RenumberRouteLegs(route);
  // At least 2, since both route and list had legs, so it cannot be mistaken for the 1 of a merge.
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
  const RouteLeg* last = LastOf(list.legs);
  const RouteLeg* match = FirstLeg(route.legs);
  // Searched forwards, so the match nearest the SID wins and the fewest legs go.
  for (; match != nullptr; match = match->next)
    if (match->legNumber > a && Candidate(*match, LEG_SID) && RouteLegMatches(*match, *last)) break;
  if (match == nullptr) return 0;
  const int32_t m = match->legNumber;
  if (!Fits(route.legCount - (m - a) + CountLegs(list))) return SPLICE_ROUTE_FULL;
  // Removes number a + 1 each time, as later legs move up. With a = 3 and m = 6, legs 4 to 6 go,
  // and a list of 4 then becomes 4 to 7.
  for (int32_t r = 0; r < m - a; ++r) RemoveLeg(route, a + 1);
  LinkAfter(Leg(route, a), list);
  RenumberRouteLegs(route);
  return 1;
}

int32_t SpliceSidTransition(RouteRecord& list, RouteRecord& route) {
  if (list.legs == nullptr || route.legs == nullptr) return 0;
  const int32_t a = FindLastLegByKind(route, LEG_SID);
  if (a < 1) return 0;
  const int32_t merged = MergeSidTransition(route, list, a);
  if (merged != 0) return merged;
  RouteLeg* end = Leg(route, a);
  const bool needsDiscontinuity = end->next != nullptr && end->next->discontinuity != 1;
  if (!Fits(route.legCount + CountLegs(list) + (needsDiscontinuity ? 1 : 0))) return SPLICE_ROUTE_FULL;
  // The discontinuity goes in directly behind the SID, and the list is then linked between the
  // two.
  if (needsDiscontinuity) InsertTempDiscontinuity(route, a + 1);
  LinkAfter(end, list);
  RenumberRouteLegs(route);
  return route.legCount;
}
