/*
 * Splices a procedure's legs into a route by relinking the list's nodes, not by copying them. The
 * entry points for a SID, a STAR and an approach share one path: an empty route takes the whole
 * list, else a join at a shared fix is tried, else the list goes in beside a discontinuity. The
 * join helpers answer 1, 0 or SPLICE_ROUTE_FULL, and 0 leaves both sides untouched so that the
 * fallback can go on. Linking leaves leg numbers and legCount stale, so RenumberRouteLegs has to
 * run before a leg is next looked up by number.
 */
#include "fmcore/route/procedures/procedure_splices.h"

#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"

namespace {

// Positions are stored to four places: 0.1 degree apart as written must match.
constexpr double kMatchDegrees = 0.1 + 1e-9;

// Drops the pointers without freeing, because the legs now belong to the route. Other fields of
// the record, such as destRunway, stay readable.
void EmptyList(RouteRecord& list) {
  list.legs = nullptr;
  list.legCount = 0;
}

// The route without legs takes the list's.
void TakeList(RouteRecord& route, RouteRecord& list) {
  route.legs = FirstLeg(list.legs);
  EmptyList(list);
  RenumberRouteLegs(route);
}

}  // namespace

// Tests the room for the list before appending, so a refusal leaves no stray discontinuity behind.
// With 10 legs and a list of 4 it needs room for 14 when the route already ends open, else for 15.
RouteLeg* OpenEnd(RouteRecord& route, int32_t listCount) {
  RouteLeg* last = LastLegOf(route.legs);
  if (last != nullptr && last->discontinuity != 0)
    return RouteLegsFit(route.legCount + listCount) ? last : nullptr;
  if (!RouteLegsFit(route.legCount + 1 + listCount)) return nullptr;
  RouteLeg* disco = AppendLeg(route, 0.0, 0.0, 0.0f, "temp");
  if (disco != nullptr) disco->discontinuity = 1;
  return disco;
}

RouteLeg* LastLegOf(RouteLeg* leg) {
  leg = FirstLeg(leg);
  while (leg != nullptr && leg->next != nullptr) leg = leg->next;
  return leg;
}

int32_t CountListLegs(const RouteRecord& list) {
  int32_t n = 0;
  for (const RouteLeg* leg = FirstLeg(list.legs); leg != nullptr; leg = leg->next) ++n;
  return n;
}

bool RouteLegsFit(int32_t legs) { return legs >= 0 && legs <= MAX_ROUTE_LEGS; }

// Reads at->prev before overwriting it, else the legs in front would be cut off. When `at` was leg
// 1, route.legs still points at it until RenumberRouteLegs moves the pointer to the new front.
void LinkListBefore(RouteLeg* at, RouteRecord& list) {
  RouteLeg* first = FirstLeg(list.legs);
  RouteLeg* last = LastLegOf(first);
  first->prev = at->prev;
  if (at->prev != nullptr) at->prev->next = first;
  last->next = at;
  at->prev = last;
  EmptyList(list);
}

void LinkListAfter(RouteLeg* at, RouteRecord& list) {
  RouteLeg* first = FirstLeg(list.legs);
  RouteLeg* last = LastLegOf(first);
  last->next = at->next;
  if (at->next != nullptr) at->next->prev = last;
  at->next = first;
  first->prev = at;
  EmptyList(list);
}

RouteLeg* RouteLegAt(RouteRecord& route, int32_t n) {
  return n >= 1 && n <= INT16_MAX ? FindLeg(route.legs, static_cast<int16_t>(n)) : nullptr;
}

bool RouteLegMatches(const RouteLeg& routeLeg, const RouteLeg& listLeg) {
  if (routeLeg.discontinuity == 1 || routeLeg.isHold != 0) return false;
  return std::strncmp(routeLeg.name, listLeg.name, sizeof routeLeg.name) == 0 &&
         std::fabs(routeLeg.lat - listLeg.lat) <= kMatchDegrees && std::fabs(routeLeg.lon - listLeg.lon) <= kMatchDegrees;
}

void RenumberRouteLegs(RouteRecord& route) {
  RouteLeg* first = FirstLeg(route.legs);
  int32_t n = 0;
  for (RouteLeg* leg = first; leg != nullptr; leg = leg->next) leg->legNumber = static_cast<int16_t>(++n);
  route.legs = first;
  route.legCount = n;
}

RouteLeg* InsertTempDiscontinuity(RouteRecord& route, int32_t n) {
  if (n < 1 || n > INT16_MAX) return nullptr;
  RouteLeg* disco = InsertLegBefore(route, 0.0, 0.0, 0.0f, "temp", static_cast<int16_t>(n));
  if (disco != nullptr) disco->discontinuity = 1;
  return disco;
}

int32_t SpliceLegList(RouteRecord& route, int32_t n, RouteRecord& list) {
  if (list.legs == nullptr) return 0;
  const int32_t listCount = CountListLegs(list);
  if (!RouteLegsFit(route.legCount + listCount)) return SPLICE_ROUTE_FULL;
  if (route.legs == nullptr) {
    TakeList(route, list);
    return 0;
  }
  if (RouteLeg* at = RouteLegAt(route, n)) LinkListBefore(at, list);
  else LinkListAfter(LastLegOf(route.legs), list);
  RenumberRouteLegs(route);
  return 0;
}

int32_t JoinSidAtMatchingFix(RouteRecord& route, RouteRecord& list) {
  if (route.legs == nullptr || list.legs == nullptr) return 0;
  const RouteLeg* last = LastLegOf(list.legs);
  const RouteLeg* match = FirstLeg(route.legs);
  while (match != nullptr && !RouteLegMatches(*match, *last)) match = match->next;
  if (match == nullptr) return 0;
  // Kept as a number because the loop below deletes the leg that match points at. With 8 legs, a
  // match at 3, a discontinuity at 4 and a list of 5, the result is 8 - 3 - 1 + 5 = 9 legs.
  const int32_t i = match->legNumber;
  const bool discontinuityNext = match->next != nullptr && match->next->discontinuity == 1;
  if (!RouteLegsFit(route.legCount - i - (discontinuityNext ? 1 : 0) + CountListLegs(list))) return SPLICE_ROUTE_FULL;
  // Deletes leg 1 each time, as the next leg moves up to that number. The match itself goes too,
  // because the list's last leg is the same fix.
  for (int32_t k = 0; k < i; ++k) DeleteLeg(route, 1);
  // The legs behind the match now follow the SID directly, so a discontinuity at their head is
  // dropped, as counted above.
  if (RouteLeg* first = FirstLeg(route.legs); first != nullptr && first->discontinuity == 1) DeleteLeg(route, 1);
  if (route.legs == nullptr) TakeList(route, list);
  else LinkListBefore(FirstLeg(route.legs), list);
  RenumberRouteLegs(route);
  return 1;
}

int32_t PrependSidLegs(RouteRecord& list, RouteRecord& route) {
  if (list.legs == nullptr) return 0;
  if (route.legs == nullptr) {
    TakeList(route, list);
    return 0;
  }
  const int32_t joined = JoinSidAtMatchingFix(route, list);
  if (joined != 0) return joined < 0 ? SPLICE_ROUTE_FULL : 0;
  if (!RouteLegsFit(route.legCount + 1 + CountListLegs(list))) return SPLICE_ROUTE_FULL;
  RouteLeg* disco = InsertTempDiscontinuity(route, 1);
  if (disco == nullptr) return SPLICE_ROUTE_FULL;
  LinkListBefore(disco, list);
  RenumberRouteLegs(route);
  return 0;
}

int32_t JoinArrivalAtMatchingFix(RouteRecord& route, RouteRecord& list, int32_t a) {
  if (route.legs == nullptr || list.legs == nullptr) return 0;
  const RouteLeg* first = FirstLeg(list.legs);
  const RouteLeg* match = LastLegOf(route.legs);
  // Searched backwards, so the match nearest the approach wins and the fewest legs are removed.
  for (; match != nullptr; match = match->prev) {
    if (match->legKind == LEG_APPROACH) continue;
    if (a != -1 && match->legNumber >= a) continue;
    if (RouteLegMatches(*match, *first)) break;
  }
  if (match == nullptr) return 0;
  const int32_t k = match->legNumber;
  const bool endMode = a == -1;
  // Legs k to stop - 1 go. With 10 legs, the approach at 8, a match at 6 and a list of 4, legs 6
  // and 7 go and the result is 10 - 2 + 4 + 1 = 13, the last 1 being the discontinuity put in
  // below. With a = -1, stop is 11, so legs 6 to 10 go and the result is 9, or 8 if leg 5 is a
  // discontinuity.
  const int32_t stop = endMode ? route.legCount + 1 : a;
  const int32_t removed = stop - k;
  int32_t after = route.legCount - removed + CountListLegs(list);
  if (endMode) {
    const RouteLeg* before = match->prev;
    if (before != nullptr && before->discontinuity == 1) --after;
  } else {
    ++after;
  }
  if (!RouteLegsFit(after)) return SPLICE_ROUTE_FULL;
  for (int32_t r = 0; r < removed; ++r) DeleteLeg(route, k);
  if (endMode && route.legs != nullptr) {
    RouteLeg* last = LastLegOf(route.legs);
    if (last->discontinuity == 1) DeleteLeg(route, last->legNumber);
  }
  if (route.legs == nullptr) {
    TakeList(route, list);
    return 1;
  }
  if (endMode) {
    LinkListAfter(LastLegOf(route.legs), list);
    RenumberRouteLegs(route);
    return 1;
  }
  // The approach's first leg has moved down from a to k, as the legs between are gone.
  LinkListBefore(RouteLegAt(route, k), list);
  RenumberRouteLegs(route);
  // The list has pushed the approach back again, so it is looked up anew: in the example above it
  // is at 6 + 4 = 10, and the discontinuity takes that number.
  int32_t at = FindFirstLegByKind(route, LEG_APPROACH);
  if (at < 1) at = FindFirstLegByKind(route, LEG_RUNWAY);
  if (at >= 1) InsertTempDiscontinuity(route, at);
  RenumberRouteLegs(route);
  return 1;
}

int32_t InsertArrivalLegs(RouteRecord& list, RouteRecord& route) {
  if (list.legs == nullptr) return 0;
  if (route.legs == nullptr) {
    TakeList(route, list);
    return 0;
  }
  int32_t a = FindFirstLegByKind(route, LEG_APPROACH);
  if (a < 1) a = FindFirstLegByKind(route, LEG_RUNWAY);
  if (a < 1) a = -1;
  const int32_t joined = JoinArrivalAtMatchingFix(route, list, a);
  if (joined != 0) return joined < 0 ? SPLICE_ROUTE_FULL : 0;
  const int32_t listCount = CountListLegs(list);
  if (a == -1) {
    RouteLeg* disco = OpenEnd(route, listCount);
    if (disco == nullptr) return SPLICE_ROUTE_FULL;
    LinkListAfter(disco, list);
    RenumberRouteLegs(route);
    return 0;
  }
  RouteLeg* approach = RouteLegAt(route, a);
  const bool needsFront = a != 1 && !(approach->prev != nullptr && approach->prev->discontinuity == 1);
  if (!RouteLegsFit(route.legCount + listCount + 1 + (needsFront ? 1 : 0))) return SPLICE_ROUTE_FULL;
  if (needsFront) InsertTempDiscontinuity(route, a);
  // The approach is held as a pointer because the front insertion shifts its number. With 10 legs,
  // a = 8 and a list of 4, the front discontinuity is 8, the list 9 to 12, the one behind it 13
  // and the approach starts at 14, 16 legs in all.
  RouteLeg* behind = InsertTempDiscontinuity(route, approach->legNumber);
  LinkListBefore(behind, list);
  RenumberRouteLegs(route);
  return 0;
}

int32_t MergeArrivalAtLastFix(RouteRecord& route, RouteRecord& list) {
  if (route.legs == nullptr || list.legs == nullptr) return 0;
  // A route left open behind its last fix ends there.
  RouteLeg* end = LastLegOf(route.legs);
  RouteLeg* last = end->discontinuity != 0 && end->prev != nullptr ? end->prev : end;
  if (!RouteLegMatches(*last, *FirstLeg(list.legs))) return 0;
  const int32_t removed = last == end ? 1 : 2;
  if (!RouteLegsFit(route.legCount - removed + CountListLegs(list))) return SPLICE_ROUTE_FULL;
  // The trailing discontinuity goes first, so the number of the fix in front of it still holds.
  if (end != last) RemoveLeg(route, end->legNumber);
  RemoveLeg(route, last->legNumber);
  const AirportRunwayRecord runway = list.destRunway;
  if (route.legs == nullptr) TakeList(route, list);
  else LinkListAfter(LastLegOf(route.legs), list);
  RenumberRouteLegs(route);
  route.destRunway = runway;
  return 1;
}

int32_t AppendArrivalLegs(RouteRecord& list, RouteRecord& route) {
  if (list.legs == nullptr) return 0;
  if (route.legs == nullptr) {
    route.destRunway = list.destRunway;
    TakeList(route, list);
    return 0;
  }
  const int32_t merged = MergeArrivalAtLastFix(route, list);
  if (merged != 0) return merged < 0 ? SPLICE_ROUTE_FULL : 0;
  RouteLeg* disco = OpenEnd(route, CountListLegs(list));
  if (disco == nullptr) return SPLICE_ROUTE_FULL;
  // Set only once OpenEnd has succeeded, so a refused splice keeps the route's old runway.
  route.destRunway = list.destRunway;
  LinkListAfter(disco, list);
  RenumberRouteLegs(route);
  return 0;
}
