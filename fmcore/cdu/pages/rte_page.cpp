/*
 * Draws the first RTE page for the route that rteRouteShown selects and carries out its line keys.
 * BuildRtePage only reads the state, while OnRteLineSelect turns a key into an entry, a route copy
 * or a page change and passes row 6 to OnRteBottomKey. Both sides take the route number from
 * Shown, so a key acts on the route being displayed. The lower right prompt and its key test the
 * same conditions in the same order, and must be changed together.
 */
#include "fmcore/cdu/pages/rte_page.h"

#include <cstdio>
#include <cstdlib>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_page_entries.h"
#include "fmcore/route/rte_offset_entry.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Any value other than 2 counts as route 1, so callers always get a valid route number.
int32_t Shown(const FmcStateRecord& s) { return s.rteRouteShown == 2 ? 2 : 1; }

// Offsets show two digits: the precision pads them with zeros.
// An offset needs a second leg that is not a discontinuity.
bool OffsetAllowed(const RouteRecord& route) {
  const RouteLeg* second = FindLeg(route.legs, 2);
  // The count and the pointer are both tested before the leg is read, so a route with one leg or
  // none simply gives false.
  return route.legCount >= 2 && second != nullptr && second->discontinuity == 0;
}

// Route n (1 or 2) as the page reads it.
const RouteRecord& ShownRoute(const FmcModule& m, int32_t n) { return m.Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1); }

void PutTitle(const PageWriter& w, const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  char text[32];
  // A route that is neither active nor modified gets no prefix, as in "RTE 2".
  const char* prefix = s.activeRouteState == ActiveStateOf(n) ? "ACT " : s.activeRouteState == ModifiedStateOf(n) ? "MOD " : "";
  std::snprintf(text, sizeof text, "%sRTE %d", prefix, n);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // A route without a leg list counts as zero segments, and CountRouteSegments is not called for
  // it.
  const int32_t viaToPages = SubPageCount(route.legs ? CountRouteSegments(route) : 0, 5, true);
  // The added 1 is this page itself, which comes before the VIA/TO sub-pages.
  std::snprintf(text, sizeof text, "1/%d    ", viaToPages + 1);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

// Tests activation first, then ground or an unusable second leg, and offers the offset only when
// neither applies. OnRteBottomKey repeats this order for 6R.
void PutLowerRight(const PageWriter& w, const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  if (!IsRouteActive(s, n)) return w.Put("ACTIVATE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.onGround || !OffsetAllowed(route)) return w.Put("PERF INIT > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  PutOffsetPrompt(w, route);
}

}  // namespace

void PutOffsetPrompt(const PageWriter& w, const RouteRecord& route) {
  w.Put("OFFSET ", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  char text[16];
  // Zero means no offset and shows dashes. Otherwise the sign picks the side and the remainder
  // keeps two digits: 7 prints as "L07 > " and -12 as "R12 > ".
  if (route.offset == 0) std::snprintf(text, sizeof text, "- - - ");
  else std::snprintf(text, sizeof text, route.offset > 0 ? "L%2.2d > " : "R%2.2d > ", std::abs(route.offset) % 100);
  w.Put(text, 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

namespace {

// Copies route n over the other route, replacing whatever that one held. It runs only when the
// route state equals n and no copy is marked complete, so pressing the key again changes nothing.
void CopyToOtherRoute(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (s.activeRouteState != n || s.rteCopyComplete != 0) return;
  RouteRecord& other = NumberedRoute(m.routes, n == 1 ? 2 : 1);
  // The target is emptied before it is filled, and the predictions are cleared last because that
  // step works on the legs just copied.
  ClearRoute(other);
  CopyRoute(NumberedRoute(m.routes, n), other);
  ClearPredictedSpeedAltitudes(other);
  // Stores the route number rather than a plain flag, since BuildRtePage compares it with the
  // shown route to choose between "COMPLETE" and the copy prompt.
  s.rteCopyComplete = n;
}

}  // namespace

void BuildRtePage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  const RouteRecord& route = ShownRoute(m, n);
  PutTitle(w, s, route, n);
  w.Put("  ORIGIN", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("DEST  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (route.origin[0]) w.PutField(route.origin, 0, 2, CDU_ALIGN_LEFT, " %s");
  else w.PutBoxes(CDU_BOXES, 4, 0, 2);
  if (route.destination[0]) w.PutField(route.destination, 4, 2, CDU_ALIGN_RIGHT, "%s ");
  else w.PutBoxes(CDU_BOXES, 4, 4, 2);
  w.Put("  RUNWAY", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("FLT NO  ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // Dashes appear only once an origin is set, matching the key handler, which ignores 2L until
  // then.
  if (route.departureRunway[0]) w.PutField(route.departureRunway, 0, 4, CDU_ALIGN_LEFT, " %s");
  else if (route.origin[0]) w.Put("  - - - - -", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (s.flightNumber[0]) w.PutField(s.flightNumber, 4, 4, CDU_ALIGN_RIGHT, "%s ");
  else w.Put("- - - - - - - - - -  ", 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("CO ROUTE  ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (route.coRouteName[0]) w.PutField(route.coRouteName, 4, 6, CDU_ALIGN_RIGHT, " %s");
  else w.Put("- - - - - - - - - -  ", 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.activeRouteState == n) {
    if (s.rteCopyComplete == n) {
      w.Put("RTE COPY ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      w.Put("COMPLETE ", 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    } else {
      w.Put("RTE COPY > ", 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  }
  w.Put("  ROUTE ", 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put(" < PRINT", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (s.activeRouteState != ROUTE_STATE_NONE) w.Put("ALTN > ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  const bool modified = IsModifiedState(s.activeRouteState);
  w.Put(modified ? " < ERASE" : n == 1 ? " < RTE 2" : " < RTE 1", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  PutLowerRight(w, s, route, n);
}

void OnRteLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  const EntryScratchpad sp = ModuleScratchpad(m);
  // Folds row and side into one number, even for left and odd for right: 1L is 2, 4R is 9 and 6R
  // is 13. Keys without a case, such as 3L, do nothing.
  switch (row * 2 + (right ? 1 : 0)) {
    case 2: ApplyEntryResult(m, EnterRteOriginDest(sp, m, n, RTE_ORIGIN)); break;
    case 3:
      ApplyEntryResult(m, EnterRteOriginDest(sp, m, n, RTE_DESTINATION));
      // Requested after the entry has been applied, whatever its result was.
      RequestAlternatesRecompute(m.alternates);
      break;
    case 4:
      if (NumberedRoute(m.routes, n).origin[0]) ApplyEntryResult(m, EnterRteRunway(sp, m, n));
      break;
    case 5: ApplyEntryResult(m, EnterRteFlightNumber(sp, m)); break;
    case 7: ApplyEntryResult(m, EnterRteCoRoute(sp, m, n)); break;
    case 9: CopyToOtherRoute(m, n); break;
    case 11: m.PageId = PAGE_ALTN; break;
    case 12: OnRteBottomKey(m, false); break;
    case 13: OnRteBottomKey(m, true); break;
    default: break;
  }
}

void OnRteBottomKey(FmcModule& m, bool right) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  if (!right) {
    // Erases only a modification of the shown route; otherwise the key flips between routes 1 and
    // 2, which also changes what the VIA/TO pages show.
    if (s.activeRouteState == ModifiedStateOf(n)) EraseRouteModification(m, n);
    else s.rteRouteShown = n == 1 ? 2 : 1;
    return;
  }
  if (!IsRouteActive(s, n)) RequestRouteActivation(m.fmcState, m.routes, n);
  else if (s.onGround || !OffsetAllowed(NumberedRoute(m.routes, n))) m.PageId = PAGE_PERF_INIT;
  else ApplyEntryResult(m, EnterRteOffset(m, n));
}
