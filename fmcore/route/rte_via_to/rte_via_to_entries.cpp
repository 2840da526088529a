/*
 * Carries out entries in the VIA and TO columns of an RTE page. MakeEdit turns page and row into a
 * segment number and finds that row's legs; the VIA side then removes a section or joins an
 * airway, and the TO side copies a leg down, ends an airway or puts in a waypoint. An airway
 * normally takes two entries: its name on VIA leaves a join leg, and the end fix on TO brings in
 * the fixes. StartModificationIfActive has to run before a route is changed, so checks that need
 * no change are made ahead of it where possible.
 */
#include "fmcore/route/rte_via_to/rte_via_to_entries.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_editing/leg_scratchpad_text.h"
#include "fmcore/route/leg_entries/entry_classifiers.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_via_to/airway_splices.h"
#include "fmcore/route/rte_via_to/route_segments.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// One VIA or TO entry: the shown route, the row's segment and the segment
// before it.
struct RowEdit {
  const EntryScratchpad& sp;
  FmcModule& m;
  int32_t n;  // route shown, 1 or 2
  RouteRecord& route;
  int32_t segment;  // the row's segment number
  int32_t segments;  // CountRouteSegments
  RouteSegment row;
  std::string entry;
  EntryResult next{};  // the page a placer asks for (SELECT DESIRED WPT)

  bool Active() const { return IsRouteActive(m.fmcState, n); }
  // With 7 segments, 8 is the end row, which still takes entries, and 9 is past it.
  bool PastEndRow() const { return segment > segments + 1; }
  RouteSegment Previous() const {
    // On row 1 this asks for segment 0, which leaves both legs null.
    RouteSegment previous;
    GetRouteSegment(route.legs, segment - 1, route, previous);
    return previous;
  }
  // A successful edit: on the flown route the offset path is asked for afresh and
  // a waypoint on row 1 becomes the active leg with a direct-to to it.
  EntryResult Done() {
    if (Active()) {
      m.offsetPathDirty = 1;
      // Looked up after the placing, so that a waypoint put in front of the old first leg is the
      // one found.
      if (segment == 1) {
        if (RouteLeg* first = FirstLeg(route.legs)) {
          first->activeFlag = 1;
          first->isHold = 0;
        }
        m.fromPointRequest = 1;
      }
    }
    RecomputeLegGeometry(route, m.offsetPathDirty);
    return EntryResult::Accepted();
  }
};

RowEdit MakeEdit(const EntryScratchpad& sp, FmcModule& m, int32_t row) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = s.rteRouteShown == 2 ? 2 : 1;
  RouteRecord& route = NumberedRoute(m.routes, n);
  // Five rows to a page: page 2, row 3 is segment 8. A page below 1 counts as page 1.
  const int32_t segment = 5 * ((s.rtePage < 1 ? 1 : s.rtePage) - 1) + row;
  RowEdit e{sp, m, n, route, segment, CountRouteSegments(route), {}, std::string(sp.View())};
  GetRouteSegment(route.legs, segment, route, e.row);
  return e;
}

bool IsAirwayName(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// VIA DELETE or DIRECT: the airway section or procedure the row's VIA leg
// belongs to goes.
EntryResult RemoveRowPart(RowEdit& e) {
  RouteLeg* via = e.row.viaLeg;
  if (via == nullptr) return EntryResult::Accepted();
  // Each case that changes the route starts the modification first; a join leg is refused without
  // starting one.
  switch (via->legKind) {
    case LEG_AIRWAY_JOIN: return EntryResult::Refused(MSG_INVALID_DELETE);
    case LEG_AIRWAY: {
      StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
      // The row's VIA leg is the last of its run, while RemoveAirwaySection works forward from the
      // first, so walk back under the tests AirwayRow uses. This also picks up a leg right behind
      // a discontinuity, shown as a direct row: with A, B, C after one, the walk goes from C back
      // to A.
      RouteLeg* first = via;
      while (first->prev != nullptr && first->prev->discontinuity == 0 && first->prev->legKind == LEG_AIRWAY &&
             std::strncmp(first->prev->via, via->via, sizeof via->via) == 0 && first->prev->procLat == via->procLat)
        first = first->prev;
      // Copied because via is itself one of the legs to be removed, and its text may go with it.
      char airway[16] = {};
      fixedtext::Copy(airway, fixedtext::View(via->via));
      RemoveAirwaySection(e.route, airway, first);
      break;
    }
    // A STAR or SID row may end on the procedure's runway part, an approach row
    // on its runway leg.
    case LEG_STAR:
    case LEG_STAR_RUNWAY:
      StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
      TakeOutStar(e.route, e.Active());
      std::memset(e.route.starName, 0, sizeof e.route.starName);
      break;
    case LEG_SID:
    case LEG_SID_RUNWAY:
      StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
      RemoveSidLegs(e.route);
      RemoveSidRunwayLegs(e.route);
      std::memset(e.route.sidName, 0, sizeof e.route.sidName);
      break;
    case LEG_APPROACH:
    case LEG_RUNWAY:
      StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
      TakeOutApproach(e.route, e.Active());
      RemoveRunwayLeg(e.route);
      std::memset(e.route.approachName, 0, sizeof e.route.approachName);
      break;
    default: return EntryResult::Accepted();
  }
  if (e.Active()) e.m.offsetPathDirty = 1;
  RecomputeLegGeometry(e.route, e.m.offsetPathDirty);
  return EntryResult::Accepted();
}

// VIA of an airway after a fix: an airway-join leg behind the fix waits for the
// airway's end.
EntryResult JoinAtFix(RowEdit& e, const RouteLeg& fix, RouteRecord& airway) {
  const RouteLeg* onAirway = nullptr;
  for (const RouteLeg* leg = FirstLeg(airway.legs); leg != nullptr && onAirway == nullptr; leg = leg->next)
    if (SameFix(fix, *leg)) onAirway = leg;
  if (onAirway == nullptr) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (!RouteHasRoomFor(e.route, 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
  // The refusals are behind us, so an airway that misses the fix or finds no room starts no
  // modification.
  StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
  // Asked for right behind the fix: after leg 4 it is to be leg 5. It has the fix's name and
  // position, and the airway's name in via, which CutRow shows as a row without a TO leg.
  RouteLeg* join = NewLeg(e.route, fix.lat, fix.lon, LEG_AIRWAY_JOIN, fix.name, fix.legNumber + 1);
  if (join != nullptr) fixedtext::Copy(join->via, std::string_view(e.entry));
  if (e.Active()) e.m.offsetPathDirty = 1;
  RecomputeLegGeometry(e.route, e.m.offsetPathDirty);
  return EntryResult::Accepted();
}

// VIA of an airway on the row after one awaiting its end: the two joined where
// they meet, the previous airway read forward and then backward.
EntryResult JoinAirways(RowEdit& e, RouteLeg& join, RouteRecord& airway) {
  // Whether the airways meet is known only by trying, so the modification is started first. A
  // failure withdraws it only if it was begun here; one already open holds other changes and must
  // stay.
  const int32_t started = StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
  int32_t result = InsertAirwayToIntersection(e.m.navDb, e.route, &join, airway, 0);
  // Only a missing meeting point leads to a second reading; AIRWAY_NO_ROOM goes straight to its
  // refusal.
  if (result == AIRWAY_NOT_DONE) result = InsertAirwayToIntersection(e.m.navDb, e.route, &join, airway, 1);
  if (result != AIRWAY_DONE) {
    if (started) WithdrawRouteModification(e.m, e.n);
    return EntryResult::Refused(result == AIRWAY_NO_ROOM ? MSG_ROUTE_FULL : MSG_INVALID_ENTRY);
  }
  if (e.Active()) e.m.offsetPathDirty = 1;
  RecomputeLegGeometry(e.route, e.m.offsetPathDirty);
  return EntryResult::Accepted();
}

// ---- TO ---------------------------------------------------------------------------

bool CopiedLegWaiting(const FmcStateRecord& s) { return s.copiedLegFromRte1 != 0 || s.copiedLegFromRte2 != 0; }

// Keeps the leg's data and not just its text, so that a later TO entry can place it from the state
// record. Either route flag marks the leg as waiting; copied from route 2 they are 0 and 1.
EntryResult CopyDown(RowEdit& e, const RouteLeg& leg) {
  FmcStateRecord& s = e.m.fmcState;
  s.copiedLegFromRte1 = e.n == 1 ? 1 : 0;
  s.copiedLegFromRte2 = e.n == 2 ? 1 : 0;
  s.copiedLegLat = leg.lat;
  s.copiedLegLon = leg.lon;
  s.copiedLegFrequency = leg.navFrequency;
  s.copiedLegKind = leg.legKind;
  std::memcpy(s.copiedLegName, leg.name, sizeof s.copiedLegName);
  s.copiedLegBearing = leg.refBearing;
  s.copiedLegDistance = leg.refDistance;
  s.copiedLegNumber = leg.legNumber;
  const std::string text = LegScratchpadText(leg);
  return EntryResult::CopiedDown(text.c_str(), text.size());
}

int32_t ReferenceNumber(const RouteLeg* leg) { return leg != nullptr ? leg->legNumber : 0; }

EntryResult PutCopiedLeg(RowEdit& e, RouteLeg* reference) {
  FmcStateRecord& s = e.m.fmcState;
  // In front of a TO leg it comes with a discontinuity behind it.
  if (!RouteHasRoomFor(e.route, reference != nullptr ? 2 : 1)) return EntryResult::Refused(MSG_ROUTE_FULL);
  StartModificationIfActive(e.m.fmcState, e.m.routes, e.n);
  if (RteToCopiedLeg(PlacerPartsOf(e.m), e.route, reference, CopiedLegOf(e.m.fmcState)) != PLACE_DONE)
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Cleared only once the leg is placed, so after a refusal it still waits.
  s.copiedLegFromRte1 = s.copiedLegFromRte2 = 0;
  return e.Done();
}

bool IsDotEntry(int32_t code) { return code > 200; }

// A waypoint typed on a TO row, put in front of the row's TO leg (the end row:
// behind the last leg).
EntryResult PutWaypoint(RowEdit& e, RouteLeg* reference) {
  FmcModule& m = e.m;
  int32_t code = 0;
  if (!ClassifyWaypointEntry(m.navDb, e.entry.c_str(), &code, e.route) || code == WPT_ENTRY_ALONG_TRACK)
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (IsDotEntry(code)) return EntryResult::Stay();  // stays in the scratchpad
  // A waypoint and the discontinuity that may follow it.
  if (!RouteHasRoomFor(e.route, 2)) return EntryResult::Refused(MSG_ROUTE_FULL);
  // Kept with the matches when the pilot must first choose on the select page: a TO leg numbered 6
  // gives 6, the end row 0.
  const int32_t position = ReferenceNumber(reference);
  const char* entry = e.entry.c_str();
  switch (code) {
    case WPT_ENTRY_IDENT: {
      // Counted before any change: no match is refused, and several lead to the select page with
      // no modification begun. Only a single match is placed here.
      const int32_t matches = CountIdentMatches(m.navDb, entry, &m.identMatches[0]);
      if (matches == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (matches > 1) {
        m.identMatches[0].pendingPosition = position;
        m.fmcState.selectPurpose = 0;
        return EntryResult::Accepted(PAGE_SELECT_WPT);
      }
      StartModificationIfActive(m.fmcState, m.routes, e.n);
      const int32_t result = RteToIdentWaypoint(PlacerPartsOf(m), e.route, reference, entry);
      if (result == PLACE_NO_ROOM) return EntryResult::Refused(MSG_ROUTE_FULL);
      return e.Done();
    }
    case WPT_ENTRY_LATLON:
      StartModificationIfActive(m.fmcState, m.routes, e.n);
      if (RteToLatLonWaypoint(PlacerPartsOf(m), e.route, reference, entry) == PLACE_NO_ROOM)
        return EntryResult::Refused(MSG_ROUTE_FULL);
      return e.Done();
    case WPT_ENTRY_PLACE_BEARING_DISTANCE: {
      StartModificationIfActive(m.fmcState, m.routes, e.n);
      // NoteSelectPage keeps the page a placer asks for in e.next, which EnterRteTo adds to the
      // result. The plain Accepted below therefore can stand for an entry still waiting for a
      // choice.
      const int32_t result =
          NoteSelectPage(RteToPlaceBearingDistance(PlacerPartsOf(m), e.route, reference, entry), e.next);
      if (result == PLACE_DONE) return e.Done();
      if (result == PLACE_NOT_IN_DATABASE) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (result == PLACE_NO_ROOM) return EntryResult::Refused(MSG_ROUTE_FULL);
      if (e.next.Shows(PAGE_SELECT_WPT)) m.identMatches[1].pendingPosition = position;
      return EntryResult::Accepted();
    }
    case WPT_ENTRY_PLACE_BEARING_PAIR: {
      StartModificationIfActive(m.fmcState, m.routes, e.n);
      const int32_t result =
          NoteSelectPage(RteToPlaceBearingPlaceBearing(PlacerPartsOf(m), e.route, reference, entry), e.next);
      if (result == PLACE_DONE) return e.Done();
      if (result == PLACE_NO_CROSSING) return EntryResult::Refused(MSG_INVALID_ENTRY);
      if (result == PLACE_NOT_IN_DATABASE) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      if (result == PLACE_NO_ROOM) return EntryResult::Refused(MSG_ROUTE_FULL);
      if (e.next.Shows(PAGE_SELECT_WPT))
        m.identMatches[1].pendingPosition = m.identMatches[2].pendingPosition = position;
      return EntryResult::Accepted();
    }
    case WPT_ENTRY_RUNWAY: {
      if (!RunwayAtDestination(m.navDb, e.route, e.entry)) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
      StartModificationIfActive(m.fmcState, m.routes, e.n);
      // The last row appends just as the end row does, without its TO leg as reference: with 7
      // segments, rows 7 and 8 append and row 6 passes its TO leg.
      const bool append = e.segment >= e.segments;
      if (!InsertRunwayLeg(RunwayLegPartsOf(m), e.route, append ? nullptr : reference, entry, 0, append ? 1 : 0))
        return EntryResult::Refused(MSG_INVALID_ENTRY);
      return e.Done();
    }
    default: return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
}

// A TO entry on the row past the row checks.
EntryResult EnterRowTo(RowEdit& e) {
  const EntryScratchpad& sp = e.sp;
  FmcModule& m = e.m;
  FmcStateRecord& s = m.fmcState;
  if (e.PastEndRow()) return sp.Empty() ? EntryResult::Stay() : EntryResult::Accepted();
  RouteLeg* to = e.row.toLeg;
  // Comes before the VIA test, so an empty scratchpad copies down the last fix of an airway run
  // too. A discontinuity is not copied.
  if (sp.Empty() && to != nullptr && to->discontinuity == 0) return CopyDown(e, *to);
  if (sp.IsDelete()) {
    if (to == nullptr) return EntryResult::Accepted();
    return EntryResult::Refused(MSG_INVALID_DELETE);
  }
  // The entry is taken as the airway's end fix, even while a copied leg waits. `to` is null behind
  // a join leg and the VIA leg itself on a run. An empty scratchpad gets here only without a TO
  // leg to copy, and ends as MSG_INVALID_ENTRY.
  if (e.row.viaLeg != nullptr) {
    const int32_t result = sp.Empty() ? AIRWAY_NOT_DONE
                                      : InsertAirwaySegment(AirwaySplicePartsOf(m), e.n, e.route, to, e.row.viaLeg,
                                                            e.entry.c_str(), e.row.viaText);
    if (result == AIRWAY_DONE) {
      if (e.Active()) m.offsetPathDirty = 1;
      return EntryResult::Accepted();
    }
    return EntryResult::Refused(result == AIRWAY_NO_ROOM ? MSG_ROUTE_FULL : MSG_INVALID_ENTRY);
  }
  if (CopiedLegWaiting(s)) return PutCopiedLeg(e, to);
  return PutWaypoint(e, to);
}

}  // namespace

EntryResult EnterRteVia(const EntryScratchpad& sp, FmcModule& m, int32_t row) {
  if (m.fmcState.messageShown || row < 1 || row > 5) return EntryResult::Stay();
  RowEdit e = MakeEdit(sp, m, row);
  if (e.PastEndRow()) return sp.Empty() ? EntryResult::Stay() : EntryResult::Accepted();
  if (sp.Empty()) return EntryResult::Stay();  // a VIA is not copied down
  if (e.entry == "DELETE" || e.entry.rfind("DIRECT", 0) == 0) return RemoveRowPart(e);
  if (!IsAirwayName(e.entry)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (FindAirwayLine(m.navDb, e.entry.c_str()) == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  // A row that already has a VIA, or is a discontinuity, takes no airway: the entry is accepted
  // and nothing changes.
  if (e.row.viaLeg != nullptr || (e.row.toLeg != nullptr && e.row.toLeg->discontinuity != 0)) return EntryResult::Accepted();
  // A work route for the airway's fixes, emptied by ClearRoute below. The result is held in a
  // variable so that no path returns before that.
  RouteRecord airway{};
  ReadAirway(m.navDb, e.entry.c_str(), airway, FindAirwayLine(m.navDb, e.entry.c_str()));
  const RouteSegment previous = e.Previous();
  // Stands for row 1, which has no row before it, and for a row behind a discontinuity.
  EntryResult result = EntryResult::Refused(MSG_INVALID_ENTRY);
  if (previous.toLeg != nullptr && previous.toLeg->discontinuity == 0) result = JoinAtFix(e, *previous.toLeg, airway);
  else if (previous.viaLeg != nullptr && previous.toLeg == nullptr) result = JoinAirways(e, *previous.viaLeg, airway);
  ClearRoute(airway);
  return result;
}

EntryResult EnterRteTo(const EntryScratchpad& sp, FmcModule& m, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  s.selectFromRte = 1;
  if (s.messageShown || row < 1 || row > 5) return EntryResult::Stay();
  RowEdit e = MakeEdit(sp, m, row);
  // e.next is filled while EnterRowTo runs. Since C++17 the call on the left is evaluated before
  // the argument, so Then sees the page asked for.
  return EnterRowTo(e).Then(e.next);
}
