/*
 * Turns an entry on one of the five waypoint lines of a LEGS page into an edit of the route shown.
 * EnterLegsWaypoint works out the leg position from page and line, then calls EnterAtLeg for an
 * existing leg or EnterAtEnd for the position just past the last one. Both look in the same order
 * at an empty scratchpad, DELETE, a waiting copied leg, a pending hold and then the typed text.
 * LegsEdit carries the entry through: Start comes before the legs are changed, and Refuse
 * withdraws what Start opened. Placer results pass through Placed, which ends in Done, a message,
 * or the select page held in next.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_editing/leg_scratchpad_text.h"
#include "fmcore/route/leg_editing/leg_wind_propagation.h"
#include "fmcore/route/leg_entries/entry_classifiers.h"
#include "fmcore/route/leg_entries/legs_entries.h"
#include "fmcore/route/leg_entries/dot_leg_entries.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// One LEGS waypoint entry: the route, its line and what the entry started.
struct LegsEdit {
  const EntryScratchpad& sp;
  FmcModule& m;
  int32_t n;  // route shown
  RouteRecord& route;
  int32_t p;  // leg position of the line
  std::string entry;
  int32_t started = 0;
  EntryResult next{};  // the page a placer asks for (SELECT DESIRED WPT)

  bool Active() const { return IsRouteActive(m.fmcState, n); }
  // Has to run before the first change to the legs. The result is kept so that a later refusal can
  // tell whether there is a modification to withdraw.
  void Start() { started = StartModificationIfActive(m.fmcState, m.routes, n); }
  // Clears started afterwards, so a second call does nothing.
  void Withdraw() {
    if (started) WithdrawRouteModification(m, n);
    started = 0;
  }
  // Before Start this is the same as EntryResult::Refused. After Start it must be used instead, or
  // the modification would stay open behind the error message.
  EntryResult Refuse(ScratchpadMessage message) {
    Withdraw();
    return EntryResult::Refused(message);
  }
  // A successful edit: a direct-to on position 1 of the flown route, the offset
  // path asked for afresh, the scratchpad cleared and the legs' geometry redone.
  EntryResult Done(bool positionOne) {
    if (Active()) {
      if (positionOne) {
        m.fromPointRequest = 1;
        // Going direct to a fix ends an offset: the aircraft is sent to the
        // fix itself. ERASE brings the offset back with the route.
        route.offset = 0;
        if (RouteLeg* first = FindLeg(route.legs, 1)) {
          first->isHold = 0;
          first->activeFlag = 1;
        }
      }
      // Set before the recompute below, which takes the flag as its argument.
      m.offsetPathDirty = 1;
    }
    RecomputeLegGeometry(route, m.offsetPathDirty);
    return EntryResult::Accepted();
  }
  // The placer's answer to a place/bearing or copied entry.
  EntryResult Placed(int32_t result, bool positionOne) {
    // NoteSelectPage turns PLACE_SELECT into PLACE_NOTHING and fills next. PLACE_NOTHING therefore
    // covers both a waypoint that needs no leg and a choice still to be made; in either case no
    // leg was placed and the modification is withdrawn.
    switch (NoteSelectPage(result, next)) {
      case PLACE_DONE: return Done(positionOne);
      case PLACE_NOTHING:
        Withdraw();
        return EntryResult::Accepted();
      case PLACE_NO_CROSSING: return Refuse(MSG_INVALID_ENTRY);
      case PLACE_NOT_IN_DATABASE: return Refuse(MSG_NOT_IN_DATABASE);
      default: return Refuse(MSG_ROUTE_FULL);
    }
  }
};

bool CopiedLegWaiting(const FmcStateRecord& s) { return s.copiedLegFromRte1 != 0 || s.copiedLegFromRte2 != 0; }

void ClearCopiedLeg(FmcStateRecord& s) { s.copiedLegFromRte1 = s.copiedLegFromRte2 = 0; }

// EnterAtLeg accepts these codes only on a leg of kind LEG_WAYPOINT, and EnterAtEnd refuses them
// through its default case. CHA and VEC are left out because they need no such leg.
bool IsDotEntryCode(int32_t code) {
  return code == WPT_ENTRY_DMI || code == WPT_ENTRY_VRI || code == WPT_ENTRY_INT || code == WPT_ENTRY_DAR ||
         code == WPT_ENTRY_WPT;
}

// Position 0 comes from EnterAtEnd, a position of 1 or more from EnterAtLeg. Both call this before
// Start, so no modification is open while the page is shown.
EntryResult SelectDesiredWaypoint(LegsEdit& e, int32_t position) {
  e.m.identMatches[0].pendingPosition = position;
  e.m.fmcState.selectPurpose = 0;
  return EntryResult::Accepted(PAGE_SELECT_WPT);
}

EntryResult EnterAtEnd(LegsEdit& e) {
  FmcModule& m = e.m;
  FmcStateRecord& s = m.fmcState;
  // Appending takes one leg only: no discontinuity is put behind the last one.
  const bool full = !RouteHasRoomFor(e.route, 1);
  if (e.sp.Empty()) return EntryResult::Stay();
  // There is no leg here to delete, so the entry is accepted without any change.
  if (e.sp.IsDelete()) return EntryResult::Accepted();
  if (CopiedLegWaiting(s)) {
    if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
    e.Start();
    const int32_t result = AppendCopiedLeg(PlacerPartsOf(m), e.route, CopiedLegOf(m.fmcState));
    // The copy is dropped only once it is placed; after a refusal it is still waiting and can be
    // tried on another line.
    if (result == PLACE_DONE) ClearCopiedLeg(s);
    // A copied runway leg comes back as PLACE_NOTHING, which Placed would accept silently. Mapped
    // to PLACE_NO_CROSSING, it shows the invalid entry message.
    return e.Placed(result == PLACE_NOTHING ? PLACE_NO_CROSSING : result, false);
  }
  if (s.holdAtFixEntered) return PlaceHoldAt(m, e.route, nullptr);  // tests its own room
  int32_t code = 0;
  if (!ClassifyWaypointEntry(m.navDb, e.entry.c_str(), &code, e.route)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  switch (code) {
    case WPT_ENTRY_CHA:
    case WPT_ENTRY_VEC:
      if (!s.onGround) return EntryResult::Refused(MSG_INVALID_ENTRY);
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      if (ApplyDotLegEntry(e.route, nullptr, e.entry.c_str(), code - 200, true) == nullptr)
        return e.Refuse(MSG_ROUTE_FULL);
      return e.Done(false);
    case WPT_ENTRY_IDENT: {
      // Counted ahead of Start so that an unknown or ambiguous ident opens no modification. The
      // placer counts again into the same record.
      const int32_t matches = CountIdentMatches(m.navDb, e.entry.c_str(), &m.identMatches[0]);
      if (matches == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      if (matches > 1) return SelectDesiredWaypoint(e, 0);
      e.Start();
      return e.Placed(AppendIdentWaypoint(PlacerPartsOf(m), e.route, e.entry.c_str()), false);
    }
    case WPT_ENTRY_LATLON:
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      return e.Placed(AppendLatLonWaypoint(PlacerPartsOf(m), e.route, e.entry.c_str()), false);
    case WPT_ENTRY_PLACE_BEARING_DISTANCE:
    case WPT_ENTRY_PLACE_BEARING_PAIR:
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      return e.Placed(code == WPT_ENTRY_PLACE_BEARING_DISTANCE
                          ? AppendPlaceBearingDistance(PlacerPartsOf(m), e.route, e.entry.c_str())
                          : AppendPlaceBearingPlaceBearing(PlacerPartsOf(m), e.route, e.entry.c_str()),
                      false);
    case WPT_ENTRY_RUNWAY:
      if (!RunwayAtDestination(m.navDb, e.route, e.entry)) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      // Without a line leg and with append set, this returns 0 when the route already has a runway
      // leg, and the entry is withdrawn.
      if (!InsertRunwayLeg(RunwayLegPartsOf(m), e.route, nullptr, e.entry.c_str(), 0, 1))
        return e.Refuse(MSG_INVALID_ENTRY);
      return e.Done(false);
    default: return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
}

// An empty scratchpad on a leg copies the leg down. The fields go into the state, and while a copy
// flag is set the next entry places those fields instead of parsing the scratchpad text.
EntryResult PickUp(LegsEdit& e, RouteLeg& leg) {
  FmcStateRecord& s = e.m.fmcState;
  // A discontinuity holds nothing to copy; only its position is noted.
  if (leg.discontinuity != 0) {
    e.m.identMatches[0].pendingPosition = e.p;
    return EntryResult::Stay();
  }
  // The route shown is 1 or 2, so exactly one flag is set, which is what CopiedLegWaiting looks
  // for.
  s.copiedLegFromRte1 = e.n == 1 ? 1 : 0;
  s.copiedLegFromRte2 = e.n == 2 ? 1 : 0;
  s.copiedLegLat = leg.lat;
  s.copiedLegLon = leg.lon;
  s.copiedLegFrequency = leg.navFrequency;
  s.copiedLegKind = leg.legKind;
  std::memcpy(s.copiedLegName, leg.name, sizeof s.copiedLegName);
  s.copiedLegBearing = leg.refBearing;
  s.copiedLegDistance = leg.refDistance;
  s.copiedLegNumber = e.p;
  const std::string text = LegScratchpadText(leg);
  return EntryResult::CopiedDown(text.c_str(), text.size());
}

// The hold at the same fix directly behind a leg.
bool HoldBehind(const RouteLeg& leg) {
  const RouteLeg* next = leg.next;
  return next != nullptr && next->isHold == 1 && next->discontinuity == 0 && SameFix(*next, leg) &&
         next->legKind == leg.legKind;
}

// Deleting a leg leaves a discontinuity in its place: A B C without B becomes A, discontinuity, C.
// Position 1 of a route that is not active is removed outright instead. A discontinuity or the
// active leg further down, and position 1 of the active route, are refused.
EntryResult Delete(LegsEdit& e, RouteLeg& leg) {
  RouteRecord& route = e.route;
  if (e.p != 1 && leg.discontinuity == 0 && leg.activeFlag == 0) {
    e.Start();
    // The hold goes first, while it still stands directly behind the leg; otherwise it would be
    // left behind the new discontinuity.
    if (HoldBehind(leg)) DeleteLeg(route, leg.legNumber + 1);
    // Two discontinuities must not stand in a row. The one in front is removed before this leg
    // becomes one itself.
    if (leg.prev != nullptr && leg.prev->discontinuity != 0) {
      DeleteLeg(route, leg.legNumber - 1);
      RecomputeLegGeometry(route, e.m.offsetPathDirty);
    }
    leg.discontinuity = 1;
    RemoveLegWindEntries(leg, route);
    // At the end of the route, or in front of another discontinuity, the gap would separate
    // nothing, so the leg goes altogether. It must not be read after this.
    if (leg.next == nullptr || leg.next->discontinuity != 0) DeleteLeg(route, leg.legNumber);
    if (e.Active()) e.m.offsetPathDirty = 1;
    RecomputeLegGeometry(route, e.m.offsetPathDirty);
    return EntryResult::Accepted();
  }
  if (e.p == 1 && !e.Active()) {
    // The hold at position 2 goes before position 1, since deleting 1 first would move it up.
    if (HoldBehind(leg)) DeleteLeg(route, 2);
    DeleteLeg(route, 1);
    RecomputeLegGeometry(route, e.m.offsetPathDirty);
    return EntryResult::Accepted();
  }
  return EntryResult::Refused(MSG_INVALID_DELETE);
}

EntryResult EnterAtLeg(LegsEdit& e, RouteLeg& leg) {
  FmcModule& m = e.m;
  FmcStateRecord& s = m.fmcState;
  const bool full = !RouteHasRoomFor(e.route, 2);  // a waypoint and the discontinuity behind it
  const bool one = e.p == 1;
  if (e.sp.Empty()) return PickUp(e, leg);
  if (e.sp.IsDelete()) return Delete(e, leg);
  if (CopiedLegWaiting(s)) {
    if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
    e.Start();
    const int32_t result = InsertCopiedLeg(PlacerPartsOf(m), e.route, &leg, CopiedLegOf(m.fmcState));
    if (result == PLACE_DONE) ClearCopiedLeg(s);
    return e.Placed(result == PLACE_NOTHING ? PLACE_NO_CROSSING : result, one);
  }
  if (s.holdAtFixEntered) return PlaceHoldAt(m, e.route, &leg);  // tests its own room
  int32_t code = 0;
  // The along-track form is tried only when the general one fails, because it is read against the
  // leg on this line.
  if (!ClassifyWaypointEntry(m.navDb, e.entry.c_str(), &code, e.route) &&
      !ClassifyAlongTrackEntry(e.entry.c_str(), leg, &code, e.route))
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (IsDotEntryCode(code) && leg.legKind != LEG_WAYPOINT) return EntryResult::Refused(MSG_INVALID_ENTRY);
  switch (code) {
    case WPT_ENTRY_DMI:
    case WPT_ENTRY_VRI:
    case WPT_ENTRY_INT:
    case WPT_ENTRY_DAR:
    case WPT_ENTRY_WPT:
    case WPT_ENTRY_CHA:
    case WPT_ENTRY_VEC:
      if (!s.onGround) return EntryResult::Refused(MSG_INVALID_ENTRY);
      // A dot entry needs room for one leg, so the two-leg test in full does not apply.
      if (!RouteHasRoomFor(e.route, 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      if (ApplyDotLegEntry(e.route, &leg, e.entry.c_str(), code - 200, false) == nullptr)
        return e.Refuse(MSG_INVALID_ENTRY);
      return e.Done(one);
    case WPT_ENTRY_IDENT: {
      const int32_t matches = CountIdentMatches(m.navDb, e.entry.c_str(), &m.identMatches[0]);
      if (matches == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      if (matches > 1) {
        if (one) e.route.interceptCourse = COURSE_NONE;
        return SelectDesiredWaypoint(e, e.p);
      }
      e.Start();
      return e.Placed(InsertIdentWaypoint(PlacerPartsOf(m), e.route, &leg, e.entry.c_str()), one);
    }
    case WPT_ENTRY_LATLON:
    case WPT_ENTRY_ALONG_TRACK:
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      return e.Placed(code == WPT_ENTRY_LATLON ? InsertLatLonWaypoint(PlacerPartsOf(m), e.route, &leg, e.entry.c_str())
                                               : InsertAlongTrackWaypoint(e.route, &leg, e.entry.c_str()),
                      one);
    case WPT_ENTRY_PLACE_BEARING_DISTANCE:
    case WPT_ENTRY_PLACE_BEARING_PAIR: {
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      // NoteSelectPage already runs here, so that a request for the select page can be seen as
      // PLACE_NOTHING on the next line. Placed calls it again, which then changes nothing.
      const int32_t result =
          NoteSelectPage(code == WPT_ENTRY_PLACE_BEARING_DISTANCE
                             ? InsertPlaceBearingDistance(PlacerPartsOf(m), e.route, &leg, e.entry.c_str())
                             : InsertPlaceBearingPlaceBearing(PlacerPartsOf(m), e.route, &leg, e.entry.c_str()),
                         e.next);
      // Records 1 and 2 hold the matches of the first and second place. Both get the line's
      // position, as either may be the one to choose from.
      if (result == PLACE_NOTHING) m.identMatches[1].pendingPosition = m.identMatches[2].pendingPosition = e.p;
      return e.Placed(result, one);
    }
    case WPT_ENTRY_RUNWAY:
      if (!RunwayAtDestination(m.navDb, e.route, e.entry)) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (full) return EntryResult::Refused(MSG_ROUTE_FULL);
      e.Start();
      // Only a runway leg further on can be closed up to: a runway placed in
      // front of another leg has no meaning, so that is refused.
      if (!InsertRunwayLeg(RunwayLegPartsOf(m), e.route, &leg, e.entry.c_str(), 0, 0))
        return e.Refuse(MSG_INVALID_ENTRY);
      return e.Done(one);
    default: return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
}

}  // namespace

EntryResult EnterLegsWaypoint(const EntryScratchpad& sp, FmcModule& m, int32_t line) {
  FmcStateRecord& s = m.fmcState;
  if (s.messageShown || (s.legsRouteShown != 1 && s.legsRouteShown != 2) || line < 1 || line > 5)
    return EntryResult::Stay();
  s.selectFromRte = 0;
  RouteRecord& route = NumberedRoute(m.routes, s.legsRouteShown);
  const int32_t p = line + (s.legsPage - 1) * 5;
  // One past the last leg is allowed and means append. With 7 legs, position 8 appends and
  // position 9 does nothing.
  if (p < 1 || p > route.legCount + 1) return EntryResult::Stay();
  LegsEdit e{sp, m, s.legsRouteShown, route, p, std::string(sp.View())};
  EntryResult result;
  if (p == route.legCount + 1) result = EnterAtEnd(e);
  else if (RouteLeg* leg = FindLeg(route.legs, static_cast<int16_t>(p))) result = EnterAtLeg(e, *leg);
  // Adds the page a placer asked for, if there is one, to the result of the entry.
  return result.Then(e.next);
}
