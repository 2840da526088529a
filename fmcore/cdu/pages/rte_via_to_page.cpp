/*
 * Draws the shown route as VIA/TO rows and passes its line keys on to the entry functions.
 * BuildRteViaToPage asks for one numbered segment per row and stops after the first that does not
 * exist, which is drawn as dashes. A flag handed from row to row lets a gap found in one row be
 * labelled above the next. Row 6 is shared with the first RTE page through OnRteBottomKey and
 * PutOffsetPrompt.
 */
#include "fmcore/cdu/pages/rte_via_to_page.h"

#include <cstdio>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/rte_page.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_via_to/route_segments.h"
#include "fmcore/route/rte_via_to/rte_via_to_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr int32_t kRowsPerPage = 5;

void PutTitle(const PageWriter& w, const FmcStateRecord& s, int32_t n, int32_t segments) {
  char text[32];
  const char* prefix = s.activeRouteState == ActiveStateOf(n) ? "ACT " : s.activeRouteState == ModifiedStateOf(n) ? "MOD " : "";
  std::snprintf(text, sizeof text, "%sRTE %d", prefix, n);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // Sub-pages are numbered after the first RTE page, so rtePage 1 is shown as page 2 and the total
  // also gains one.
  std::snprintf(text, sizeof text, "%d/%d    ", s.rtePage + 1, SubPageCount(segments, kRowsPerPage, true) + 1);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

void PutBottom(const PageWriter& w, const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  const bool modified = IsModifiedState(s.activeRouteState);
  w.Put(modified ? " < ERASE" : n == 1 ? " < RTE 2" : " < RTE 1", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (!IsRouteActive(s, n)) return w.Put("ACTIVATE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.onGround) return w.Put("PERF INIT > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  PutOffsetPrompt(w, route);
}

// Row r of the sub-page; false after the end row, so nothing is drawn below it.
bool PutSegmentRow(const PageWriter& w, const RouteRecord& route, int32_t segment, int r, bool& discontinuityAbove) {
  const int data = 2 * r, label = 2 * r - 1;
  RouteSegment seg;
  if (!GetRouteSegment(route.legs, segment, route, seg)) {
    w.Put("  - - - - -", 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    w.Put(r == 1 ? "  - - - - -" : "- - - - -  ", 4, data, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    return false;
  }
  char text[48];
  // A segment ending in a discontinuity has no waypoint to show, so it gets boxes for the missing
  // entry and sets the flag for the next row.
  if (seg.toLeg != nullptr && seg.toLeg->discontinuity != 0) {
    w.Put("THEN", 2, label, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    if (seg.viaLeg != nullptr) {
      std::snprintf(text, sizeof text, " %s", seg.viaText);
      w.Put(text, 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    } else {
      w.Put("  - - - - -", 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    }
    w.PutBoxes(CDU_BOXES, 5, 4, data);
    discontinuityAbove = true;
    return true;
  }
  // Row 1 is excluded because its label line already holds the VIA and TO headings.
  if (discontinuityAbove && r > 1) w.Put(" - - ROUTE DISCONTINUITY - - ", 2, label, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  discontinuityAbove = false;
  if (seg.viaLeg != nullptr) {
    std::snprintf(text, sizeof text, " %s", seg.viaText);
    w.Put(text, 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  } else if (segment != 1 || seg.toLeg->legKind == LEG_AIRWAY) {
    w.Put(" DIRECT", 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  } else {
    w.Put("  - - - - -", 0, data, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  if (seg.toLeg != nullptr) {
    if (r != 1 || seg.toText[0] != '\0') {
      std::snprintf(text, sizeof text, "%s  ", seg.toText);
      w.Put(text, 4, data, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  } else {
    // An airway awaiting its end.
    w.PutBoxes(CDU_BOXES, 5, 4, data);
    w.Put("THEN", 2, label, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    // With no to leg the via leg must exist. If more legs follow it, the route resumes after a
    // gap, and the next row is labelled as a discontinuity.
    discontinuityAbove = seg.viaLeg->next != nullptr;
  }
  return true;
}

}  // namespace

void BuildRteViaToPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = s.rteRouteShown == 2 ? 2 : 1;
  const RouteRecord& route = m.Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1);
  const int32_t segments = CountRouteSegments(route);
  PutTitle(w, s, n, segments);
  w.Put("  VIA", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("TO  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  const int32_t page = s.rtePage < 1 ? 1 : s.rtePage;
  // Starts false on each drawing, so a gap at the end of one sub-page is not carried to the next.
  bool discontinuityAbove = false;
  for (int r = 1; r <= kRowsPerPage; ++r)
    if (!PutSegmentRow(w, route, kRowsPerPage * (page - 1) + r, r, discontinuityAbove)) break;
  PutBottom(w, s, route, n);
}

void OnRteViaToLineSelect(FmcModule& m, int row, bool right) {
  // Row 6 leaves before the scratchpad is fetched, so the entry functions receive rows 1 to 5
  // only.
  if (row == 6) return OnRteBottomKey(m, right);
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (right) ApplyEntryResult(m, EnterRteTo(sp, m, row));
  else ApplyEntryResult(m, EnterRteVia(sp, m, row));
}
