#include "fmcore/cdu/pages/rte_page.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/perf/alternates.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_page_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

void Put(const char* text, int column, int row, int32_t font, int32_t align) {
  SetCell(Fmc().cduScreen, text, column, row, CurrentCduColour(), font, align);
}

void PutBoxes(int count, int column, int row) {
  const char text[2] = {static_cast<char>(CDU_BOXES), 0};
  Put(text, column, row, CDU_FONT_LARGE, count);
}

// A record text with its format; the field may fill its array unterminated.
template <size_t N>
void PutField(const char* format, const char (&field)[N], int column, int row, int32_t align) {
  char value[N + 1] = {};
  std::memcpy(value, field, strnlen(field, N));
  char text[N + 8];
  std::snprintf(text, sizeof text, format, value);
  Put(text, column, row, CDU_FONT_LARGE, align);
}

int32_t Shown(const FmcStateRecord& s) { return s.rteRouteShown == 2 ? 2 : 1; }

// Offsets show two digits: the precision pads them with zeros.
// An offset needs a second leg that is not a discontinuity.
bool OffsetAllowed(const RouteRecord& route) {
  const RouteLeg* second = FindLeg(route.legs, 2);
  return route.legCount >= 2 && second != nullptr && second->discontinuity == 0;
}

void PutTitle(const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  char text[32];
  const char* prefix = s.activeRouteState == ActiveStateOf(n) ? "ACT " : s.activeRouteState == ModifiedStateOf(n) ? "MOD " : "";
  std::snprintf(text, sizeof text, "%sRTE %d", prefix, n);
  Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  const int32_t viaToPages = SubPageCount(route.legs ? CountRouteSegments(route) : 0, 5, true);
  std::snprintf(text, sizeof text, "1/%d    ", viaToPages + 1);
  Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

void PutLowerRight(const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  if (!IsRouteActive(s, n)) return Put("ACTIVATE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.onGround || !OffsetAllowed(route)) return Put("PERF INIT > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  Put("OFFSET ", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  char text[16];
  if (route.offset == 0) std::snprintf(text, sizeof text, "- - - ");
  else std::snprintf(text, sizeof text, route.offset > 0 ? "L%2.2d > " : "R%2.2d > ", std::abs(route.offset) % 100);
  Put(text, 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void CopyToOtherRoute(FmcModule& m, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (s.activeRouteState != n || s.rteCopyComplete != 0) return;
  RouteRecord& other = NumberedRoute(m, n == 1 ? 2 : 1);
  ClearRoute(other);
  CopyRoute(NumberedRoute(m, n), other);
  ClearPredictedSpeedAltitudes(other);
  s.rteCopyComplete = n;
}

}  // namespace

void BuildRtePage() {
  FmcModule& m = Fmc();
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  const RouteRecord& route = NumberedRoute(m, n);
  PutTitle(s, route, n);
  Put("  ORIGIN", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  Put("DEST  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (route.origin[0]) PutField(" %s", route.origin, 0, 2, CDU_ALIGN_LEFT);
  else PutBoxes(4, 0, 2);
  if (route.destination[0]) PutField("%s ", route.destination, 4, 2, CDU_ALIGN_RIGHT);
  else PutBoxes(4, 4, 2);
  Put("  RUNWAY", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  Put("FLT NO  ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (route.departureRunway[0]) PutField(" %s", route.departureRunway, 0, 4, CDU_ALIGN_LEFT);
  else if (route.origin[0]) Put("  - - - - -", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (s.flightNumber[0]) PutField("%s ", s.flightNumber, 4, 4, CDU_ALIGN_RIGHT);
  else Put("- - - - - - - - - -  ", 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  Put("CO ROUTE  ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (route.coRouteName[0]) PutField(" %s", route.coRouteName, 4, 6, CDU_ALIGN_RIGHT);
  else Put("- - - - - - - - - -  ", 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.activeRouteState == n) {
    if (s.rteCopyComplete == n) {
      Put("RTE COPY ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      Put("COMPLETE ", 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    } else {
      Put("RTE COPY > ", 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  }
  Put("  ROUTE ", 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  Put(" < PRINT", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (s.activeRouteState != ROUTE_STATE_NONE) Put("ALTN > ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  const bool modified = IsModifiedState(s.activeRouteState);
  Put(modified ? " < ERASE" : n == 1 ? " < RTE 2" : " < RTE 1", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  PutLowerRight(s, route, n);
}

void OnRteLineSelect(int row, bool right) {
  FmcModule& m = Fmc();
  FmcStateRecord& s = m.fmcState;
  const int32_t n = Shown(s);
  const EntryScratchpad sp{m.Scratchpad, m.savedScratchpad, &m.scratchpadLength, &s};
  switch (row * 2 + (right ? 1 : 0)) {
    case 2: EnterRteOriginDest(sp, m, n, RTE_ORIGIN); break;
    case 3:
      EnterRteOriginDest(sp, m, n, RTE_DESTINATION);
      RequestAlternatesRecompute();
      break;
    case 4:
      if (NumberedRoute(m, n).origin[0]) EnterRteRunway(sp, m, n);
      break;
    case 5: EnterRteFlightNumber(sp, m); break;
    case 7: EnterRteCoRoute(sp, m, n); break;
    case 9: CopyToOtherRoute(m, n); break;
    case 11: m.PageId = PAGE_ALTN; break;
    case 12:
      if (s.activeRouteState == ModifiedStateOf(n)) EraseRouteModification(m, n);
      else s.rteRouteShown = n == 1 ? 2 : 1;
      break;
    case 13:
      if (!IsRouteActive(s, n)) RequestRouteActivation(m, n);
      else if (s.onGround || !OffsetAllowed(NumberedRoute(m, n))) m.PageId = PAGE_PERF_INIT;
      break;  // the OFFSET entry comes with the lateral offset work
    default: break;
  }
}
