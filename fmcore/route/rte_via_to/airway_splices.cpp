#include "fmcore/route/rte_via_to/airway_splices.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr double kNoCandidate = 10000000.0;  // nm: farther than any meeting point

bool NameIs(const RouteLeg& leg, const char* name) { return std::strncmp(leg.name, name, sizeof leg.name) == 0; }

bool SameSection(const RouteLeg& leg, const RouteLeg& first) {
  return leg.discontinuity == 0 && leg.legKind == LEG_AIRWAY &&
         std::strncmp(leg.via, first.via, sizeof leg.via) == 0 && leg.procLat == first.procLat;
}

// Number (from 1) of the first leg of the list with that exact name; 0 when none.
int32_t PositionOf(const RouteRecord& list, const char* name) {
  for (const RouteLeg* leg = FirstLeg(list.legs); leg != nullptr; leg = leg->next)
    if (NameIs(*leg, name)) return leg->legNumber;
  return 0;
}

// The airway's fixes in file order in the cleared work route.
void ReadInto(NavDatabase& db, const char* airway, RouteRecord& work) {
  ClearRoute(work);
  const int32_t line = FindAirwayLine(db, airway);
  if (line > 0) ReadAirway(db, airway, work, line);
}

// Only legs from..to (numbers, inclusive) stay in the work route.
void Keep(RouteRecord& work, int32_t from, int32_t to) {
  for (int32_t k = work.legCount - to; k > 0; --k) DeleteLeg(work, work.legCount);
  for (int32_t k = from - 1; k > 0; --k) DeleteLeg(work, 1);
}

// The work route's legs linked into the route where leg n stood (the caller has
// just removed it); the route owns them afterwards and the work route is empty.
void LinkLegsAt(RouteRecord& route, int32_t n, RouteRecord& work) {
  RouteLeg* first = FirstLeg(work.legs);
  if (first == nullptr) return;
  RouteLeg* last = first;
  while (last->next != nullptr) last = last->next;
  if (route.legs == nullptr) {
    route.legs = first;
  } else {
    RouteLeg* before = n > 1 ? FindLeg(route.legs, static_cast<int16_t>(n - 1)) : nullptr;
    RouteLeg* after = before != nullptr ? before->next : FirstLeg(route.legs);
    first->prev = before;
    last->next = after;
    if (before != nullptr) before->next = first;
    if (after != nullptr) after->prev = last;
  }
  int16_t number = 0;
  for (RouteLeg* leg = FirstLeg(first); leg != nullptr; leg = leg->next) leg->legNumber = ++number;
  route.legs = FirstLeg(first);
  route.legCount = number;
  work.legs = nullptr;
  work.legCount = 0;
}

// What the route would hold after `added` legs come in and `removed` go.
bool Fits(const RouteRecord& route, int32_t added, int32_t removed) {
  return route.legCount - removed + added <= MAX_ROUTE_LEGS;
}

// A meeting point of the previous airway P (from the join fix) and the next
// airway W.
struct Meeting {
  RouteLeg* pEnd = nullptr;    // P's last leg kept
  RouteLeg* wStart = nullptr;  // W's first leg, where the new join leg goes
  bool computed = false;
  double lat = 0.0, lon = 0.0;  // the computed crossing
};

// Where segments a-a2 and b-b2 cross, on both of them.
bool Cross(const RouteLeg& a, const RouteLeg& a2, const RouteLeg& b, const RouteLeg& b2, double& lat, double& lon) {
  // The radian routines count longitude west positive.
  double latRad = 0.0, lonRad = 0.0;
  if (!IntersectGreatCircles(geo::kRouteEditAngles.ToRadians(a.lat), geo::kRouteEditAngles.ToRadians(-a.lon),
                             geo::kRouteEditAngles.ToRadians(a2.lat), geo::kRouteEditAngles.ToRadians(-a2.lon),
                             geo::kRouteEditAngles.ToRadians(b.lat), geo::kRouteEditAngles.ToRadians(-b.lon),
                             geo::kRouteEditAngles.ToRadians(b2.lat), geo::kRouteEditAngles.ToRadians(-b2.lon), latRad,
                             lonRad))
    return false;
  lat = geo::kRouteEditAngles.ToDegrees(latRad);
  lon = -geo::kRouteEditAngles.ToDegrees(lonRad);
  return true;
}

// The nearest meeting point from the join fix (P's first leg); a common fix
// always wins over a computed crossing, and only the first crossing found counts.
bool FindMeeting(RouteRecord& p, RouteRecord& w, Meeting& best) {
  const RouteLeg* joinFix = FirstLeg(p.legs);
  double bestDistance = kNoCandidate;
  bool any = false;
  for (RouteLeg* a = FirstLeg(p.legs); a != nullptr && a->next != nullptr; a = a->next) {
    RouteLeg* a2 = a->next;
    for (RouteLeg* b = FirstLeg(w.legs); b != nullptr && b->next != nullptr; b = b->next) {
      RouteLeg* b2 = b->next;
      Meeting c;

      // The fix where the airways meet always ends the previous airway's part, so
      // the route passes through it.
      if (SameFix(*a, *b)) {
        c = {a, b};
      } else if (SameFix(*a, *b2)) {
        c = {a, b2};
      } else if (SameFix(*a2, *b)) {
        c = {a2, b};
      } else if (SameFix(*a2, *b2)) {
        c = {a2, b2};
      }
      const RouteLeg* fix = c.pEnd;
      if (fix != nullptr) {
        if (best.computed) bestDistance = kNoCandidate, best.computed = false;
        const double d = GreatCircleDistance(joinFix->lat, joinFix->lon, fix->lat, fix->lon);
        if (d <= bestDistance) bestDistance = d, best = c;
        any = true;
        continue;
      }
      if (any) continue;
      double lat = 0.0, lon = 0.0;
      if (!Cross(*a, *a2, *b, *b2, lat, lon)) continue;
      best = {a, b2, true, lat, lon};
      bestDistance = GreatCircleDistance(joinFix->lat, joinFix->lon, lat, lon);
      any = true;
    }
  }
  return any;
}

}  // namespace

bool IsAirwayCrossing(const RouteLeg& leg) {
  return leg.legKind == LEG_AIRWAY && leg.procLon == kAirwayCrossingMark;
}

void RemoveAirwaySection(RouteRecord& route, const char* airway, RouteLeg* first) {
  if (first == nullptr || airway == nullptr) return;
  const RouteLeg section = *first;
  if (std::strncmp(section.via, airway, sizeof section.via) != 0) return;
  const int32_t n = first->legNumber;
  for (RouteLeg* leg = first; leg != nullptr && SameSection(*leg, section);) {
    RouteLeg* next = leg->next;
    DeleteLeg(route, n);
    leg = next;
  }
  if (RouteLeg* head = FirstLeg(route.legs); head != nullptr && head->discontinuity != 0) DeleteLeg(route, 1);
  if (RouteLeg* tail = FindLeg(route.legs, static_cast<int16_t>(route.legCount));
      tail != nullptr && tail->discontinuity != 0)
    DeleteLeg(route, route.legCount);
  if (route.legCount == 0) route.legs = nullptr;
}

AirwaySpliceParts AirwaySplicePartsOf(FmcModule& m) {
  return AirwaySpliceParts{m.navDb, m.fmcState, m.routes, m.offsetPathDirty};
}

int32_t InsertAirwaySegment(const AirwaySpliceParts& parts, int32_t n, RouteRecord& route, RouteLeg* toLeg,
                            RouteLeg* viaLeg, const char* toFix, const char* airway) {
  if (viaLeg == nullptr || toFix == nullptr || airway == nullptr) return AIRWAY_NOT_DONE;
  RouteRecord w{};
  ReadInto(parts.navDb, airway, w);
  int32_t result = AIRWAY_NOT_DONE;
  const int32_t t = PositionOf(w, toFix);
  if (viaLeg->legKind == LEG_AIRWAY_JOIN) {
    int32_t j = PositionOf(w, viaLeg->name);
    // After a computed crossing the join leg holds the new airway's first fix
    // beyond the crossing, not yet in the route: going on along the file's
    // order, that fix is flown too.
    const bool joinFixFlown = viaLeg->prev != nullptr && SameFix(*viaLeg->prev, *viaLeg);
    int32_t from = 0, to = 0;
    if (t != 0 && j != 0) {
      if (t < j) {
        ReverseRouteLegs(w);
        from = w.legCount + 1 - j + 1;
        to = w.legCount + 1 - t;
      } else {
        from = joinFixFlown ? j + 1 : j;
        to = t;
      }
    }
    if (from == 0 || from > to) {
      // No TO fix on the airway, or nothing between the join fix and it.
    } else if (!Fits(route, to - from + 1, 1)) {
      result = AIRWAY_NO_ROOM;
    } else {
      Keep(w, from, to);
      StartModificationIfActive(parts.state, parts.routes, n);
      const int32_t at = viaLeg->legNumber;
      RemoveLeg(route, at);
      LinkLegsAt(route, at, w);
      RecomputeLegGeometry(route, parts.offsetPathDirty);
      result = AIRWAY_DONE;
    }
  } else if (toLeg != nullptr) {
    RouteLeg* first = viaLeg;
    while (first->prev != nullptr && SameSection(*first->prev, *viaLeg)) first = first->prev;
    const int32_t sectionLength = viaLeg->legNumber - first->legNumber + 1;
    int32_t f = PositionOf(w, first->name);
    int32_t to = t;
    if (t != 0 && f != 0 && t < f) {
      ReverseRouteLegs(w);
      f = w.legCount + 1 - f;
      to = w.legCount + 1 - t;
    }
    if (t == 0 || f == 0) {
      // The TO fix or the section's first fix is not on the airway.
    } else if (!Fits(route, to - f + 1, sectionLength)) {
      result = AIRWAY_NO_ROOM;
    } else {
      Keep(w, f, to);
      StartModificationIfActive(parts.state, parts.routes, n);
      const int32_t at = first->legNumber;
      char name[16] = {};
      fixedtext::Copy(name, fixedtext::View(first->via));
      RemoveAirwaySection(route, name, first);
      LinkLegsAt(route, at > route.legCount + 1 ? route.legCount + 1 : at, w);
      RecomputeLegGeometry(route, parts.offsetPathDirty);
      result = AIRWAY_DONE;
    }
  }
  ClearRoute(w);
  return result;
}

int32_t InsertAirwayToIntersection(NavDatabase& db, RouteRecord& route, RouteLeg* joinLeg, RouteRecord& next,
                                   int32_t reverse) {
  RouteLeg* wFirst = FirstLeg(next.legs);
  if (joinLeg == nullptr || wFirst == nullptr) return AIRWAY_NOT_DONE;
  if (std::strncmp(joinLeg->via, wFirst->via, sizeof joinLeg->via) == 0) return AIRWAY_NOT_DONE;
  char nextName[16] = {};
  std::memcpy(nextName, wFirst->via, sizeof nextName);
  char previous[16] = {};
  fixedtext::Copy(previous, fixedtext::View(joinLeg->via));
  RouteRecord p{};
  ReadInto(db, previous, p);
  if (reverse) ReverseRouteLegs(p);
  // Trimmed to start at the join fix; an airway without it has no part to add.
  while (p.legs != nullptr && !NameIs(*FirstLeg(p.legs), joinLeg->name)) DeleteLeg(p, 1);
  Meeting meet;
  if (p.legs == nullptr || !FindMeeting(p, next, meet)) {
    ClearRoute(p);
    return AIRWAY_NOT_DONE;
  }
  const double stamp = FirstLeg(p.legs)->procLat;
  const int32_t kept = meet.pEnd->legNumber - 1 + (meet.computed ? 1 : 0) + 1;
  if (!Fits(route, kept, 1)) {
    ClearRoute(p);
    return AIRWAY_NO_ROOM;
  }
  Keep(next, meet.wStart->legNumber, next.legCount);
  Keep(p, 2, meet.pEnd->legNumber);
  if (meet.computed) {
    char name[8];
    std::snprintf(name, sizeof name, "X%2.2s", nextName);
    if (RouteLeg* x = AppendLeg(p, meet.lat, meet.lon, 0.0f, name)) {
      x->legKind = LEG_AIRWAY;
      fixedtext::Copy(x->via, std::string_view(previous));
      x->procLat = stamp;
      x->procLon = kAirwayCrossingMark;
    }
  }
  const RouteLeg* start = FirstLeg(next.legs);
  if (RouteLeg* join = AppendLeg(p, start->lat, start->lon, 0.0f, start->name)) {
    join->legKind = LEG_AIRWAY_JOIN;
    std::memcpy(join->via, nextName, sizeof join->via);
  }
  ClearRoute(next);
  const int32_t at = joinLeg->legNumber;
  RemoveLeg(route, at);
  LinkLegsAt(route, at, p);
  return AIRWAY_DONE;
}
