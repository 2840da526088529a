// Making holds from the LEGS page: HOLD AT a typed fix (at a line, at the end of
// the route or behind the same fix), HOLD AT a picked-up leg, and PPOS. Each
// change tests the room it needs before it touches the route, so a full route
// posts ROUTE FULL and stays as it was.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/holds/hold_queries.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_entries/entry_classifiers.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// The aircraft's heading made magnetic with the simulator's variation.
double MagneticHeading(const AircraftPosition& aircraft, const FmcStateRecord& s) {
  return geo::Wrap0To360OrZero(aircraft.trueHeadingDeg - s.magneticVariation);
}

// The inbound course of a hold at `leg`: the course of the leg before it made
// magnetic there, or the heading when it is leg 1 or follows a discontinuity.
double InboundCourseAt(const AircraftPosition& aircraft, const FmcStateRecord& s, const RouteLeg* leg) {
  const RouteLeg* before = leg != nullptr ? leg->prev : nullptr;
  if (before == nullptr || before->discontinuity != 0) return MagneticHeading(aircraft, s);
  return geo::Wrap0To360OrZero(before->course * geo::kFullPiAngles.DegreesPerRadian() -
                               ModelVariationDeg(before->lat, before->lon));
}

// A new hold: 1.0 minute legs below 14000 ft, 1.5 at or above.
void MakeHold(const AircraftPosition& aircraft, RouteLeg& hold, double inboundCourse) {
  hold.isHold = 1;
  hold.holdInboundCourse = RoundToNearest(inboundCourse);
  hold.holdTurnLeft = 0;
  // Within a millionth of a foot of 14000 counts as 14000 (metres read back as feet).
  hold.holdLegTime = aircraft.altitudeM / 0.3048 < 14000.0 - 1e-6 ? 1.0f : 1.5f;
  hold.holdLegDistance = 0.0f;
  hold.holdEfcTime = -24;
  hold.holdGuidanceState = 0;
  hold.holdExitArmed = 0;
}

// The fix's own words a second copy of it carries.
void CopyFixWords(const RouteLeg& from, RouteLeg& to) {
  to.navFrequency = from.navFrequency;
  to.legKind = from.legKind;
  std::memcpy(to.refPlace, from.refPlace, sizeof to.refPlace);
  to.refBearing = from.refBearing;
  to.refDistance = from.refDistance;
}

// ... and the constraint words a hold behind a fix of the route takes from it.
void CopyConstraintWords(const RouteLeg& from, RouteLeg& to) {
  CopyFixWords(from, to);
  to.altitude = from.altitude;
  to.altitudeAbove = from.altitudeAbove;
  to.constraintFlags = from.constraintFlags;
  to.altitudeKind = from.altitudeKind;
  to.speed = from.speed;
  to.holdGroundSpeed = from.holdGroundSpeed;
}

// A copy of `leg` inserted behind it (appended when it is the last leg).
RouteLeg* CopyBehind(RouteRecord& route, const RouteLeg& leg) {
  return NewLeg(route, leg.lat, leg.lon, leg.legKind, leg.name, leg.legNumber + 1);
}

bool SamePlace(const RouteLeg& a, const RouteLeg& b) {
  return std::strncmp(a.name, b.name, sizeof a.name) == 0 && std::fabs(a.lat - b.lat) < 0.1 &&
         std::fabs(a.lon - b.lon) < 0.1;
}

// The first leg that is the fix itself (not a discontinuity). The kind is not
// compared: a fix loaded with a company route or a procedure is the same place as
// the one typed, whatever kind of leg carries it.
RouteLeg* FixInRoute(const RouteRecord& route, const RouteLeg& fix) {
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (leg->discontinuity == 0 && SamePlace(*leg, fix)) return leg;
  return nullptr;
}

// The hold made: the entry taken and the HOLD page to show, at the new hold.
EntryResult HoldPlaced(FmcModule& m, RouteRecord& route, int32_t holdShown) {
  FmcStateRecord& s = m.fmcState;
  s.holdAtPending = 0;
  s.holdAtFixEntered = 0;
  s.holdShown = holdShown;
  ClearRoute(m.Route(ROUTE_LEGS_WORK));
  RecomputeLegGeometry(route, m.offsetPathDirty);
  return EntryResult::Accepted(PAGE_HOLD);
}

// The fix after HOLD AT, built as the only leg of the LEGS work route.
EntryResult EnterHoldAtFix(FmcModule& m) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  FmcStateRecord& s = m.fmcState;
  RouteRecord& work = m.Route(ROUTE_LEGS_WORK);
  const std::string entry(sp.View());
  int32_t code = 0;
  if (sp.IsDelete() || sp.Empty() || !ClassifyFixEntry(m.navDb, entry.c_str(), &code))
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  ClearRoute(work);
  const PlacerParts placer = PlacerPartsOf(m);
  int32_t result = PLACE_DONE;
  EntryResult next;
  switch (code) {
    case 1: {
      const int32_t matches = CountIdentMatches(m.navDb, entry.c_str(), &m.identMatches[0]);
      if (matches == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (matches > 1) {
        m.identMatches[0].pendingPosition = 0;
        s.selectPurpose = 0;
        s.holdAtFixEntered = 1;
        return EntryResult::Accepted(PAGE_SELECT_WPT);
      }
      result = AppendIdentWaypoint(placer, work, entry.c_str());
      break;
    }
    case 2: result = AppendLatLonWaypoint(placer, work, entry.c_str()); break;
    case 3: result = AppendPlaceBearingDistance(placer, work, entry.c_str()); break;
    default: result = AppendPlaceBearingPlaceBearing(placer, work, entry.c_str()); break;
  }
  result = NoteSelectPage(result, next);
  if (result == PLACE_NO_CROSSING) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (result == PLACE_NOT_IN_DATABASE) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  if (result == PLACE_NOTHING) {  // handed to SELECT DESIRED WAYPOINT
    m.identMatches[0].pendingPosition = 0;
    s.holdAtFixEntered = 1;
    return EntryResult::Accepted().Then(next);
  }
  const RouteLeg* fix = FirstLeg(work.legs);
  if (result != PLACE_DONE || fix == nullptr) return EntryResult::Refused(MSG_INVALID_ENTRY);
  char text[SCRATCHPAD_SIZE] = {};
  std::snprintf(text, sizeof text, "HOLD AT %.7s", fix->name);
  s.holdAtFixEntered = 1;
  return EntryResult::CopiedDown(text, sizeof text);
}

// HOLD AT a leg picked up from a LEGS line.
EntryResult HoldAtPickedUpLeg(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = s.legsRouteShown;
  RouteRecord& route = NumberedRoute(m.routes, n);
  const bool otherRoute = (s.copiedLegFromRte1 != 0 && n != 1) || (s.copiedLegFromRte2 != 0 && n != 2);
  RouteLeg* leg = otherRoute ? nullptr : FindLeg(route.legs, static_cast<int16_t>(s.copiedLegNumber));
  // A leg of the other route, a hold, or a number no longer in the route.
  if (leg == nullptr || leg->isHold != 0 || leg->discontinuity != 0) {
    s.copiedLegFromRte1 = s.copiedLegFromRte2 = 0;
    return EntryResult::RefusedLeavingNothing(MSG_INVALID_ENTRY);
  }
  if (!RouteHasRoomFor(route, 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
  if (IsRouteActive(s, n) && !s.modBackupValid) StartRouteModification(route, m.Route(ROUTE_MOD_BACKUP), s);
  const double inbound = InboundCourseAt(m.aircraftPosition, m.fmcState, leg);
  if (leg->legKind == LEG_SID || leg->legKind == LEG_STAR || leg->legKind == LEG_APPROACH ||
      leg->legKind == LEG_SID_RUNWAY)
    leg->legKind = LEG_WAYPOINT;
  RouteLeg* hold = CopyBehind(route, *leg);
  CopyConstraintWords(*leg, *hold);
  MakeHold(m.aircraftPosition, *hold, inbound);
  s.copiedLegFromRte1 = s.copiedLegFromRte2 = 0;
  return HoldPlaced(m, route, HoldIndexOfLeg(route, hold->legNumber));
}

}  // namespace

EntryResult PlaceHoldAt(FmcModule& m, RouteRecord& route, RouteLeg* lineLeg) {
  FmcStateRecord& s = m.fmcState;
  const RouteLeg* found = FirstLeg(m.Route(ROUTE_LEGS_WORK).legs);
  if (found == nullptr) return EntryResult::Stay();
  const RouteLeg fix = *found;
  const int32_t n = s.legsRouteShown;
  s.holdRouteShown = n;
  if (RouteLeg* same = FixInRoute(route, fix)) {
    const RouteLeg* after = same->next;
    if (after != nullptr && after->isHold != 0 && after->discontinuity == 0 && SamePlace(*after, fix))
      return EntryResult::Refused(MSG_INVALID_ENTRY);
    if (!RouteHasRoomFor(route, 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
    StartModificationIfActive(m.fmcState, m.routes, n);
    const double inbound = InboundCourseAt(m.aircraftPosition, m.fmcState, same);
    RouteLeg* hold = CopyBehind(route, *same);
    CopyConstraintWords(*same, *hold);
    hold->navFrequency = same->navFrequency;
    MakeHold(m.aircraftPosition, *hold, inbound);
    return HoldPlaced(m, route, HoldIndexOfLeg(route, hold->legNumber));
  }
  if (lineLeg != nullptr) {
    const int32_t at = lineLeg->legNumber;
    // The fix, its hold, and a discontinuity unless one follows already.
    const bool discontinuity = lineLeg->discontinuity == 0;
    if (!RouteHasRoomFor(route, discontinuity ? 3 : 2)) return EntryResult::Refused(MSG_ROUTE_FULL);
    StartModificationIfActive(m.fmcState, m.routes, n);
    const double inbound = InboundCourseAt(m.aircraftPosition, m.fmcState, lineLeg);
    RouteLeg* first = NewLeg(route, fix.lat, fix.lon, fix.legKind, fix.name, at);
    CopyFixWords(fix, *first);
    RouteLeg* hold = NewLeg(route, fix.lat, fix.lon, fix.legKind, fix.name, at + 1);
    CopyFixWords(fix, *hold);
    MakeHold(m.aircraftPosition, *hold, inbound);
    if (discontinuity) {
      RouteLeg* gap = InsertLegBefore(route, 0.0, 0.0, 0.0f, "DISCO", static_cast<int16_t>(at + 2));
      gap->discontinuity = 1;
      gap->procLegType = 0;
    }
    return HoldPlaced(m, route, HoldIndexOfLeg(route, at + 2));
  }
  if (!RouteHasRoomFor(route, 2)) return EntryResult::Refused(MSG_ROUTE_FULL);
  StartModificationIfActive(m.fmcState, m.routes, n);
  RouteLeg* last = route.legs != nullptr ? FindLeg(route.legs, LastLegNumber(route.legs)) : nullptr;
  const double inbound = InboundCourseAt(m.aircraftPosition, m.fmcState, last);
  RouteLeg* first = NewLeg(route, fix.lat, fix.lon, fix.legKind, fix.name, route.legCount + 1);
  CopyFixWords(fix, *first);
  RouteLeg* hold = NewLeg(route, fix.lat, fix.lon, fix.legKind, fix.name, route.legCount + 1);
  CopyFixWords(fix, *hold);
  MakeHold(m.aircraftPosition, *hold, inbound);
  return HoldPlaced(m, route, HoldIndexOfLeg(route, route.legCount));
}

EntryResult EnterLegsHoldAt(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  s.holdRouteShown = s.legsRouteShown;
  if (s.copiedLegFromRte1 == 0 && s.copiedLegFromRte2 == 0) return EnterHoldAtFix(m);
  return HoldAtPickedUpLeg(m);
}

EntryResult HoldAtPresentPosition(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = s.legsRouteShown;
  if ((n != 1 && n != 2) || s.activeRouteState != n) return EntryResult::Stay();
  RouteRecord& route = NumberedRoute(m.routes, n);
  const RouteLeg* first = FindLeg(route.legs, 1);
  if (first != nullptr && first->isHold && first->activeFlag && first->discontinuity == 0) return EntryResult::Stay();
  const EntryScratchpad sp = ModuleScratchpad(m);
  // The typed text goes and INVALID ENTRY shows, with nothing put aside.
  if (!sp.Empty() && !s.messageShown) return EntryResult::AcceptedThenMessage(MSG_INVALID_ENTRY);
  if (!RouteHasRoomFor(route, 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
  s.holdRouteShown = n;
  StartModificationIfActive(m.fmcState, m.routes, n);
  const double inbound = MagneticHeading(m.aircraftPosition, m.fmcState);
  char name[32] = {};  // room for any two ints: a position always gives seven characters
  std::snprintf(name, sizeof name, "%s%2.2d%s%3.3d", s.fmcLat < 0 ? "S" : "N", std::abs(RoundToNearest(s.fmcLat)),
                s.fmcLon < 0 ? "W" : "E", std::abs(RoundToNearest(s.fmcLon)));
  RouteLeg* hold = NewLeg(route, s.fmcLat, s.fmcLon, LEG_LATLON, name, 1);
  hold->activeFlag = 1;
  MakeHold(m.aircraftPosition, *hold, inbound);
  s.holdShown = 1;
  s.holdAtPending = 0;
  RecomputeLegGeometry(route, m.offsetPathDirty);
  return EntryResult::Show(PAGE_HOLD);
}

EntryResult OnHoldKey(int32_t pageShown, FmcStateRecord& s, RouteRecord& rte1, RouteRecord& rte2) {
  if (pageShown == PAGE_LEGS) s.holdRouteShown = s.legsRouteShown;
  else if (pageShown == PAGE_RTE) s.holdRouteShown = s.rteRouteShown;
  else s.holdRouteShown = RouteOfState(s.activeRouteState) == 2 ? 2 : 1;
  if (s.holdRouteShown != 1 && s.holdRouteShown != 2) return EntryResult::Stay();
  if (CountHolds(s.holdRouteShown == 2 ? rte2 : rte1) > 0) {
    s.holdShown = 1;
    s.holdAtPending = 0;
    return EntryResult::Show(PAGE_HOLD);
  }
  s.legsRouteShown = s.holdRouteShown;
  s.holdAtPending = 1;
  return EntryResult::Show(PAGE_LEGS);
}
