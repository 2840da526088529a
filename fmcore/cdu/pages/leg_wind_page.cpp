/*
 * Shows the wind entries of one leg with its ALT/OAT line and passes the keys to the wind entry
 * functions. The shown leg is looked up afresh from the routes and the state at each load and
 * build, so no pointer to it is kept between them. The load step clears a stale ALT/OAT altitude
 * before the build reads the leg. Winds are drawn from the bottom up, which leaves the top line
 * free for a new altitude until all four places are taken.
 */
#include "fmcore/cdu/pages/leg_wind_page.h"

#include <cstdio>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr int kMaxWinds = 4;

// Below the transition altitude in feet, at or above it as a flight level. (With
// a precision the '0' flag does nothing: "%5.4d" prints what "%05.4d" would.)
void FormatAltitude(char* text, size_t size, int32_t feet, int32_t transition, const char* tail) {
  // With a transition altitude of 18000, 9000 reads 9000 behind one blank and 31000 reads FL310.
  if (feet < transition) std::snprintf(text, size, "%5.4d%s", feet, tail);
  else std::snprintf(text, size, "FL%03d%s", feet / 100, tail);
}

void PutTitle(const FmcModule& m, const PageWriter& w, const RouteRecord& route, const RouteLeg* leg) {
  const FmcStateRecord& s = m.fmcState;
  // The size is taken from the type without reading the leg, so this holds for a null leg too. The
  // extra zero byte ends a name that fills its field.
  char name[sizeof leg->name + 1] = {};
  if (leg != nullptr) fixedtext::View(leg->name).copy(name, sizeof leg->name);
  char text[40];
  std::snprintf(text, sizeof text, "%s%s WIND", IsModifiedState(s.activeRouteState) ? "MOD " : "ACT ", name);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  std::snprintf(text, sizeof text, "%d/%d    ", s.windLegNumber, route.legCount);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("ALT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("OAT", 1, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("DIR/SPD", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

// Entry i (0 = lowest) on row 8 - 2i.
void PutWind(const PageWriter& w, const RouteLeg& leg, int i, int32_t transition) {
  const LegWind& wind = leg.winds[i];
  // The lowest entry sits on row 8 and the fourth on row 2.
  const int row = 8 - 2 * i;
  char text[40];
  FormatAltitude(text, sizeof text, wind.altitude, transition, " ");
  w.Put(text, 0, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  if (wind.speed == WIND_SPEED_NONE) {
    w.Put(" - - - \xB0/ - - KT", 4, row, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  } else {
    std::snprintf(text, sizeof text, "%3.3d \xB0/ %d KT", wind.direction, wind.speed);
    // A propagated wind is in small font, which sets it apart from one that was not carried over.
    w.Put(text, 4, row, wind.propagated == 0 ? CDU_FONT_LARGE : CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  }
  if (wind.temperature != TEMPERATURE_NONE) {
    // The literal is split before the C because C is a hex digit and would otherwise be read as
    // part of the escape.
    std::snprintf(text, sizeof text, "%d \xB0" "C", wind.temperature);
    w.Put(text, 1, row, leg.temperatureEntered == 0 ? CDU_FONT_SMALL : CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  }
}

void PutAltOat(const PageWriter& w, const RouteLeg& leg, int32_t transition) {
  if (leg.temperature == TEMPERATURE_NONE) {
    w.Put(" - - - - - / - - \xB0" "C", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    return;
  }
  char tail[24];
  // The temperature goes in as the tail of the altitude text, so both halves share one cell and
  // one font.
  std::snprintf(tail, sizeof tail, " / %d \xB0" "C", leg.temperature);
  char text[48];
  FormatAltitude(text, sizeof text, leg.temperatureAltitude, transition, tail);
  w.Put(text, 4, 10, leg.temperatureEntered != 0 ? CDU_FONT_LARGE : CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

}  // namespace

void LoadLegWindPage(FmcModule& m) {
  RouteLeg* leg = ShownWindLeg(m.routes, m.fmcState);
  // TEMPERATURE_NONE also serves as the empty mark for the altitude field.
  if (leg != nullptr && leg->windCount == 0) leg->temperatureAltitude = TEMPERATURE_NONE;
}

void BuildLegWindPage(const FmcModule& m, const PageWriter& w) {
  const RouteRecord* route = NumberedActiveRoute(m);
  // With no numbered active route the page stays blank, title included.
  if (route == nullptr) return;
  const RouteLeg* leg = ShownWindLeg(m.routes, m.fmcState);
  PutTitle(m, w, *route, leg);
  if (IsModifiedState(m.fmcState.activeRouteState)) w.Put(" < ERASE", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("RTE DATA > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  // Title and bottom prompts are drawn even when there is no leg to show.
  if (leg == nullptr) return;
  const int32_t transition = m.perfAct.transitionAltitude;
  // Held to 0 to 4, since the count is used as the bound for reading the leg's wind entries.
  const int count = leg->windCount < 0 ? 0 : leg->windCount > kMaxWinds ? kMaxWinds : leg->windCount;
  // The prompt uses row 2, the place of the fourth entry, so it must give way once four winds are
  // there.
  if (count < kMaxWinds) w.Put(" - - - -", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  for (int i = 0; i < count; ++i) PutWind(w, *leg, i, transition);
  if (count > 0) PutAltOat(w, *leg, transition);
}

void OnLegWindLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  if (row == 6) {
    if (right) {
      m.PageId = PAGE_RTE_DATA;
      return;
    }
    // The left key erases only when a route modification is both waiting for EXEC and in force. In
    // other cases it goes on as an altitude entry for row 6, unless a message shows.
    const bool routeMod = s.pendingExec == EXEC_MOD_RTE1 || s.pendingExec == EXEC_MOD_RTE2;
    if (routeMod && IsModifiedState(s.activeRouteState))
      EraseRouteModification(m, RouteOfState(s.activeRouteState));
    else if (!s.messageShown)
      ApplyEntryResult(m, EnterLegWindAltitude(m, 6));
    return;
  }
  // Left keys 1 to 5 all go to the altitude entry. On the right, 5R is the ALT/OAT line and the
  // rows above it take direction and speed.
  if (!right) ApplyEntryResult(m, EnterLegWindAltitude(m, row));
  else if (row == 5) ApplyEntryResult(m, EnterLegWindAltOat(m));
  else ApplyEntryResult(m, EnterLegWindDirSpeed(m, row));
}
