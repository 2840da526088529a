/*
 * Shows one hold of the chosen route and sends each line select to the entry function for its
 * field. The load step runs first, because it leaves for LEGS when the route has no holds and
 * brings the hold number back into range; the build then looks up that hold and formats it. The
 * route number in holdRouteShown steers all three steps, and with a value other than 1 or 2 each
 * of them does nothing. The bottom left key either erases the modification or goes to LEGS to pick
 * another hold.
 */
#include "fmcore/cdu/pages/hold_page.h"

#include <cstdio>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/leg_speed_altitude.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/holds/hold_entries.h"
#include "fmcore/route/holds/hold_queries.h"
#include "fmcore/route/leg_editing/constraint_font.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

int32_t Shown(const FmcStateRecord& s) { return s.holdRouteShown; }

// Any number but 2 gives RTE 1. The callers have already turned away numbers other than 1 and 2.
const RouteRecord& ShownRoute(const FmcModule& m, int32_t n) { return m.Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1); }

void PutTitle(const PageWriter& w, const FmcStateRecord& s, int32_t n) {
  // A route that is neither the active nor the modified one gets no prefix.
  const char* state = s.activeRouteState == ActiveStateOf(n) ? "ACT " : s.activeRouteState == ModifiedStateOf(n) ? "MOD " : "";
  char text[24];
  std::snprintf(text, sizeof text, "%sRTE %d HOLD", state, n);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
}

const char* QuadrantLetters(int32_t quadrant) {
  static const char* const kLetters[] = {"", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // Quadrants count clockwise from 1 for N to 8 for NW. The range test keeps other values from
  // reading past the table.
  return quadrant >= 1 && quadrant <= 8 ? kLetters[quadrant] : "";
}

void PutLabels(const PageWriter& w) {
  w.Put(" FIX", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("SPD/TGT ALT", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" QUAD/RADIAL", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("FIX ETA", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" INBD CRS/DIR", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("EFC TIME", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" LEG TIME", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("HOLD AVAIL", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" LEG DIST", 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("BEST SPEED", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

void PutHold(const FmcModule& m, const PageWriter& w, const RouteLeg& h) {
  char text[40];
  w.PutField(h.name, 0, 2, CDU_ALIGN_LEFT);
  FormatLegSpeedAltitude(h, text, sizeof text, m.perfAct);
  w.Put(text, 4, 2, ConstraintFontCode(h, text), CDU_ALIGN_RIGHT);
  if (h.holdQuadrant == QUAD_NONE) std::snprintf(text, sizeof text, "- - / - - -");
  else std::snprintf(text, sizeof text, "%s/%3.3d\xB0", QuadrantLetters(h.holdQuadrant), h.holdRadial);
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  // Zero stands for no prediction and leaves the field blank. A converted time of 930 prints as
  // 0930.0, the zero padding keeping four digits before the point.
  if (h.predictedTime != 0.0f) {
    std::snprintf(text, sizeof text, "%06.1f", HoursToHhmm(h.predictedTime));
    w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  // Only the value 1 means a left turn; any other value reads as right.
  std::snprintf(text, sizeof text, "%3.3d\xB0/%s", h.holdInboundCourse, h.holdTurnLeft == 1 ? "L TURN" : "R TURN");
  w.Put(text, 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  // -24 marks an EFC time that was not entered. A time of 30 prints as 0030 z.
  if (h.holdEfcTime == -24) std::snprintf(text, sizeof text, "- - - - z");
  else std::snprintf(text, sizeof text, "%4.4d z", h.holdEfcTime);
  w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  // Leg time and leg distance each use zero for not set and then show dashes, so either can stand
  // without the other.
  if (h.holdLegTime != 0.0f) std::snprintf(text, sizeof text, "%4.1f MIN", h.holdLegTime);
  else std::snprintf(text, sizeof text, "  -.-");
  w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (h.holdLegDistance != 0.0f) std::snprintf(text, sizeof text, "%4.1f", h.holdLegDistance);
  else std::snprintf(text, sizeof text, "  - -.-");
  w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (h.holdBestSpeed != 0) {
    std::snprintf(text, sizeof text, "%d KT", h.holdBestSpeed);
    w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

}  // namespace

void LoadHoldPage(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  if (n != 1 && n != 2) return;
  const int32_t count = CountHolds(ShownRoute(m, n));
  if (count == 0) {
    // LEGS opens at its first page, and the pending flag is cleared so that it shows its ordinary
    // prompts rather than HOLD AT.
    s.legsPage = 1;
    s.holdAtPending = 0;
    m.PageId = PAGE_LEGS;
    return;
  }
  // Happens when holds were removed while a later one was shown: number 3 with two holds left
  // becomes 1.
  if (s.holdShown > count) s.holdShown = 1;
}

void BuildHoldPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  if (n != 1 && n != 2) return;
  PutTitle(w, s, n);
  const RouteRecord& route = ShownRoute(m, n);
  const int32_t count = CountHolds(route);
  const RouteLeg* h = ShownHold(route, s.holdShown);
  // The title is already drawn at this point, so a route without a hold to show still says which
  // route it is.
  if (count == 0 || h == nullptr) return;
  char text[24];
  std::snprintf(text, sizeof text, "%d/%d    ", s.holdShown < 1 ? 1 : s.holdShown, count);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutLabels(w);
  PutHold(m, w, *h);
  w.Put(IsModifiedState(s.activeRouteState) ? " < ERASE" : " < NEXT HOLD", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  // The exit prompt needs the hold to be the active leg of the route being flown, with no
  // discontinuity on it. Other holds leave the cell empty.
  const bool flown = h->activeFlag == 1 && h->discontinuity == 0 && RouteOfState(s.activeRouteState) == n;
  if (flown) w.Put(h->holdExitArmed == 1 ? "EXIT ARMED " : "EXIT HOLD > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnHoldLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  if (n != 1 && n != 2) return;
  // Row 6 is handled before the message test, so its keys are not blocked here while a message
  // shows.
  if (row == 6) {
    if (right) return ApplyEntryResult(m, ArmHoldExit(m));
    if (s.activeRouteState == ModifiedStateOf(n)) return EraseRouteModification(m, n);
    s.legsRouteShown = n;
    s.legsPage = 1;
    // Makes LEGS open with its HOLD AT boxes, where the fix for the next hold is chosen.
    s.holdAtPending = 1;
    m.PageId = PAGE_LEGS;
    return;
  }
  if (s.messageShown) return;
  // One number for row and side: 1R is 3, 2L is 4, 3R is 7 and 5L is 10. Keys without an entry,
  // such as 1L (2) or 2R (5), fall to the default.
  switch (row * 2 + (right ? 1 : 0)) {
    case 3: return ApplyEntryResult(m, EnterHoldSpeedAltitude(m));
    case 4: return ApplyEntryResult(m, EnterHoldQuadRadial(m));
    case 6: return ApplyEntryResult(m, EnterHoldInboundCourse(m));
    case 7: return ApplyEntryResult(m, EnterHoldEfcTime(m));
    case 8: return ApplyEntryResult(m, EnterHoldLegTime(m));
    case 10: return ApplyEntryResult(m, EnterHoldLegDistance(m));
    default: return;
  }
}
