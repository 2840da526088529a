#include "fmcore/route/waypoint_select/waypoint_selection.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/fix_info/fix_info_entries.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/waypoint_select/waypoint_candidates.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// The route number (1 or 2) the choice is for, as the page that asked shows it.
int32_t ShownRouteNumber(const FmcStateRecord& s) {
  return s.selectFromRte == 1 ? s.rteRouteShown : s.legsRouteShown;
}

// The ident of a match record, cut at its first blank.
std::string IdentOf(const IdentMatchCounts& counts) {
  const std::string_view field = fixedtext::View(counts.ident);
  return std::string(field.substr(0, field.find(' ')));
}

// Where a choice of the record's candidates is measured from.
void ReferencePosition(const FmcStateRecord& s, const RouteSlots& routes, const IdentMatchCounts& counts, double& lat,
                       double& lon) {
  lat = s.fmcLat;
  lon = s.fmcLon;
  const int32_t n = ShownRouteNumber(s);
  if (n != 1 && n != 2) return;
  const RouteRecord& route = NumberedRoute(routes, n);
  const int32_t q = counts.pendingPosition;
  if (q == 1 || (q == 0 && !RouteHasLegs(route))) return;
  const RouteLeg* leg = FindLeg(route.legs, static_cast<int16_t>(q == 0 ? route.legCount : q));
  if (leg == nullptr) leg = FindLeg(route.legs, static_cast<int16_t>(route.legCount));
  if (leg == nullptr) return;
  lat = leg->lat;
  lon = leg->lon;
}

// One choice: the module, the target route, the chosen candidate.
struct Choice {
  FmcModule& m;
  RouteRecord& route;
  const RouteLeg& c;
  bool active;
  mutable bool routeFull = false;  // Put found no room

  FmcStateRecord& S() const { return m.fmcState; }

  // The new leg's first-leg and offset marks on the flown route.
  void MarkFlown(RouteLeg& leg, bool firstLeg) const {
    if (!active) return;
    m.offsetPathDirty = 1;
    if (!firstLeg) return;
    leg.activeFlag = 1;
    leg.isHold = 0;
    m.fromPointRequest = 1;
  }

  // Back to the page the entry came from.
  EntryResult End() const {
    RecomputeLegGeometry(route, m.offsetPathDirty);
    return EntryResult::Show(S().selectFromRte == 1 ? PAGE_RTE_VIA_TO : PAGE_LEGS);
  }

  // No leg placed: ROUTE FULL when the route had no room for it.
  EntryResult NotPlaced() const { return routeFull ? EntryResult::Refused(MSG_ROUTE_FULL) : EntryResult::Stay(); }

  // A discontinuity behind a leg put in front of another, unless one is there.
  void DiscontinuityBehind(RouteLeg& leg, IdentMatchCounts& record) const {
    if (leg.next == nullptr || leg.next->discontinuity != 0 || !RouteHasRoomFor(route, 1)) return;
    record.pendingPosition += 1;
    RouteLeg* disco = InsertLegBefore(route, c.lat, c.lon, c.navFrequency, c.name, static_cast<int16_t>(leg.legNumber + 1));
    if (disco != nullptr) disco->discontinuity = 1;
  }

  // The leg at the end of the route (q = 0) or in front of leg q; null when the
  // route has no room (routeFull set).
  RouteLeg* Put(int32_t q, double lat, double lon, float frequency, const char* name) const {
    if (q > 0 && q <= route.legCount) {
      if (!RouteHasRoomFor(route, 1)) return routeFull = true, nullptr;
      return InsertLegBefore(route, lat, lon, frequency, name, static_cast<int16_t>(q));
    }
    RouteLeg* leg = AppendLeg(route, lat, lon, frequency, name);
    if (leg == nullptr) routeFull = true;
    return leg;
  }

  // What follows every placed leg: the HOLD AT text for a fix appended while
  // HOLD AT waits, else the marks, the discontinuity behind an inserted leg, and
  // the page the entry came from.
  EntryResult Finish(RouteLeg& leg, int32_t q, IdentMatchCounts& record) const {
    if (q > 0 && leg.next != nullptr) {
      MarkFlown(leg, q == 1);
      DiscontinuityBehind(leg, record);
      return End();
    }
    if (S().holdAtFixEntered) {
      char text[SCRATCHPAD_SIZE] = {};
      std::snprintf(text, sizeof text, "HOLD AT %.7s", leg.name);
      return EntryResult::CopiedDown(text, sizeof text).Then(EntryResult::Show(PAGE_LEGS));
    }
    MarkFlown(leg, route.legCount == 1);
    return End();
  }
};

double TrueBearing(float magnetic, double lat, double lon) {
  return geo::Wrap0To360OrZero(static_cast<double>(magnetic) + ModelVariationDeg(lat, lon));
}

EntryResult ChooseWaypoint(const Choice& k) {
  IdentMatchCounts& record = k.m.identMatches[0];
  const int32_t q = record.pendingPosition;
  RouteLeg* leg = k.Put(q, k.c.lat, k.c.lon, k.c.navFrequency, k.c.name);
  if (leg == nullptr) return k.NotPlaced();
  leg->legKind = LEG_WAYPOINT;
  return k.Finish(*leg, q, record);
}

EntryResult ChoosePlaceBearingDistance(const Choice& k) {
  FmcStateRecord& s = k.S();
  IdentMatchCounts& record = k.m.identMatches[1];
  const float entered = s.pendingBearing1;
  const double bearing = TrueBearing(entered, k.c.lat, k.c.lon);
  s.pendingBearing1 = static_cast<float>(bearing);
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(k.c.lat, k.c.lon, s.pendingDistance, bearing, lat, lon);
  char name[8] = {};
  FormatGeneratedName(name, k.c.name, NextGeneratedNameNumber(k.c.name, k.route));
  const int32_t q = record.pendingPosition;
  RouteLeg* leg = k.Put(q, lat, lon, 0.0f, name);
  if (leg == nullptr) return k.NotPlaced();
  leg->legKind = LEG_PLACE_BEARING_DISTANCE;
  std::snprintf(leg->refPlace, 8, "%.7s", IdentOf(record).c_str());
  leg->refBearing = entered;
  leg->refDistance = s.pendingDistance;
  return k.Finish(*leg, q, record);
}

// "%03.0f" for a whole bearing, "%05.1f" with its tenth.
std::string BearingText(float bearing) {
  char text[16];
  std::snprintf(text, sizeof text, std::floor(bearing) == bearing ? "%03.0f" : "%05.1f", static_cast<double>(bearing));
  return text;
}

// Courses that do not meet: LEGS, the modification withdrawn, the entry back in
// the scratchpad under INVALID ENTRY.
EntryResult NoCrossing(const Choice& k, float bearing1, float bearing2) {
  FmcModule& m = k.m;
  FmcStateRecord& s = m.fmcState;
  if ((s.pendingExec == EXEC_MOD_RTE1 || s.pendingExec == EXEC_MOD_RTE2) && s.modBackupValid == 1) {
    s.activeRouteState -= 2;
    s.modBackupValid = 0;
    s.pendingExec = EXEC_NONE;
    ClearRoute(m.Route(ROUTE_MOD_BACKUP));
  }
  const std::string text = IdentOf(m.identMatches[1]) + BearingText(bearing1) + "/" + IdentOf(m.identMatches[2]) +
                           BearingText(bearing2);
  return EntryResult::CopiedDown(text.c_str(), text.size())
      .Then(EntryResult::Refused(MSG_INVALID_ENTRY))
      .Then(EntryResult::Show(PAGE_LEGS));
}

EntryResult ChoosePlaceBearingPair(const Choice& k, int32_t purpose) {
  FmcModule& m = k.m;
  FmcStateRecord& s = m.fmcState;
  double lat1 = s.pendingPlaceLat, lon1 = s.pendingPlaceLon, lat2 = k.c.lat, lon2 = k.c.lon;
  if (purpose == 2) std::swap(lat1, lat2), std::swap(lon1, lon2);
  const float entered1 = s.pendingBearing1, entered2 = s.pendingBearing2;
  const double bearing1 = TrueBearing(entered1, lat1, lon1);
  const double bearing2 = TrueBearing(entered2, lat2, lon2);
  s.pendingBearing1 = static_cast<float>(bearing1);
  s.pendingBearing2 = static_cast<float>(bearing2);
  double lat = 0.0, lon = 0.0, distance = 0.0;
  if (!IntersectCourses(lat1, lon1, lat2, lon2, bearing1, bearing2, lat, lon, distance))
    return NoCrossing(k, entered1, entered2);
  const std::string ident = purpose == 2 ? std::string(fixedtext::View(k.c.name)) : IdentOf(m.identMatches[1]);
  char name[8] = {};
  FormatGeneratedName(name, ident.c_str(), NextGeneratedNameNumber(ident.c_str(), k.route));
  IdentMatchCounts& record = m.identMatches[purpose == 2 ? 1 : 2];
  const int32_t q = record.pendingPosition;
  RouteLeg* leg = k.Put(q, lat, lon, 0.0f, name);
  if (leg == nullptr) return k.NotPlaced();
  leg->legKind = LEG_PLACE_BEARING_PLACE_BEARING;
  std::snprintf(leg->refPlace, 8, "%.7s", IdentOf(m.identMatches[1]).c_str());
  std::snprintf(leg->refPlace + 8, 8, "%.7s", IdentOf(m.identMatches[2]).c_str());
  leg->refBearing = entered1;
  leg->refDistance = static_cast<float>(distance);
  return k.Finish(*leg, q, record);
}

// The FIX INFO fix of sub-page 1 (purpose 9) or 2 (10): the whole candidate leg,
// its kind from the ident's counts. No route changes.
EntryResult ChooseFixInfoFix(const Choice& k, int32_t purpose) {
  RouteLeg fix = k.c;
  fix.legKind = FixKindOfMatches(k.m.identMatches[0]);
  return SetUpFixInfoFix(k.m.fixInfo[purpose == 9 ? 0 : 1], fix).Then(EntryResult::Show(PAGE_FIX_INFO));
}

}  // namespace

int32_t SelectMatchRecord(int32_t purpose) {
  switch (purpose) {
    case 1:
    case 2:
    case 4: return 1;
    case 3:
    case 5: return 2;
    default: return 0;
  }
}

RouteRecord* SelectTargetRoute(RouteSlots& routes, const FmcStateRecord& s) {
  if (s.holdAtFixEntered) return &routes[ROUTE_LEGS_WORK];
  const int32_t n = ShownRouteNumber(s);
  if (n != 1 && n != 2) return nullptr;
  return &NumberedRoute(routes, n);
}

EntryResult PrepareSelectWaypointList(FmcModule& m) {
  RouteRecord& list = m.Route(ROUTE_SELECT_CANDIDATES);
  if (RouteHasLegs(list)) return EntryResult::Stay();
  IdentMatchCounts& record = m.identMatches[SelectMatchRecord(m.fmcState.selectPurpose)];
  double lat = 0.0, lon = 0.0;
  ReferencePosition(m.fmcState, m.routes, record, lat, lon);
  const IdentMatchCounts kept = record;
  BuildWaypointCandidates(m.navDb, list, record, lat, lon, 0);
  if (!RouteHasLegs(list)) {
    record = kept;
    BuildWaypointCandidates(m.navDb, list, record, 0.0, 0.0, 1);
  }
  if (list.legCount == 1) {
    RouteRecord* target = SelectTargetRoute(m.routes, m.fmcState);
    return target != nullptr ? OnSelectWaypointKey(m, *target, 1) : EntryResult::Stay();
  }
  SortLegsByDistance(list, lat, lon);
  return EntryResult::Stay();
}

EntryResult OnSelectWaypointKey(FmcModule& m, RouteRecord& target, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord& list = m.Route(ROUTE_SELECT_CANDIDATES);
  const int32_t number = 6 * ((s.selectPage < 1 ? 1 : s.selectPage) - 1) + row;
  if (row < 1 || row > 6 || number > list.legCount) return EntryResult::Stay();
  const RouteLeg* found = FindLeg(list.legs, static_cast<int16_t>(number));
  if (found == nullptr) return EntryResult::Stay();
  const RouteLeg c = *found;  // the list may be cleared below
  const int32_t purpose = s.selectPurpose;
  const int32_t n = ShownRouteNumber(s);
  const bool active = !s.holdAtFixEntered && (n == 1 || n == 2) && IsRouteActive(s, n);
  if (active && purpose != 4 && purpose != 9 && purpose != 10) StartModificationIfActive(m.fmcState, m.routes, n);
  const Choice k{m, target, c, active};
  switch (purpose) {
    case 0: return ChooseWaypoint(k);
    case 1: return ChoosePlaceBearingDistance(k);
    case 2:
    case 3:
    case 5: return ChoosePlaceBearingPair(k, purpose);
    case 4:
      s.pendingPlaceLat = c.lat;
      s.pendingPlaceLon = c.lon;
      ClearRoute(list);
      s.selectPurpose = 5;
      return EntryResult::Show(PAGE_SELECT_WPT);
    case 9:
    case 10: return ChooseFixInfoFix(k, purpose);
    default: return EntryResult::Stay();
  }
}
