/*
 * Draws the active route's legs five to a sub-page and handles the line keys of that page.
 * BuildRteDataPage writes the title line and prompts first, then finds each leg by its position in
 * the route, counted from the sub-page in legsPage, and hands it to PutLeg. Drawing only reads the
 * module state; OnRteDataLineSelect is the side that changes it, by picking a leg for wind entry,
 * switching page or erasing a modification.
 */
#include "fmcore/cdu/pages/rte_data_page.h"

#include <cmath>
#include <cstdio>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

namespace {

constexpr double kKgPerLb = 0.45359237;

void PutTitle(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t n = RouteOfState(s.activeRouteState);
  // A state that belongs to no route gives 0; the title is then left out, but the headings and the
  // LEGS prompt are still drawn.
  if (n != 0) {
    char title[24];
    std::snprintf(title, sizeof title, "%s RTE %d DATA", IsModifiedState(s.activeRouteState) ? "MOD" : "ACT", n);
    w.Put(title, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  }
  // The page count follows the route shown on LEGS, as the LEGS page counts it.
  const RouteRecord& shown = m.Route(s.legsRouteShown == 2 ? ROUTE_RTE2 : ROUTE_RTE1);
  char count[32];  // room for any two ints
  // The division drops the remainder: 12 legs give 12 / 5 + 1 = 3 sub-pages, and 10 legs give 3 as
  // well.
  std::snprintf(count, sizeof count, "%d/%d    ", s.legsPage < 1 ? 1 : s.legsPage, shown.legCount / 5 + 1);
  w.Put(count, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("ETA", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("WPT", 1, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("FUEL", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("WIND", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  if (IsModifiedState(s.activeRouteState)) w.Put(" < ERASE", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("LEGS > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void PutLeg(const FmcModule& m, const PageWriter& w, const RouteLeg& leg, int row) {
  // A discontinuity takes the whole row, so its time, name and fuel are never read.
  if (leg.discontinuity != 0) {
    w.Put(" - - ROUTE DISCONTINUITY - - ", 2, row, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
    return;
  }
  // Relies on the order of the phase values: phases below VNAV_CLIMB show names and winds but no
  // predictions.
  const bool predicted = m.fmcState.vnavPhase >= VNAV_CLIMB;
  char text[24];
  if (predicted && leg.predictedTime != 0.0f) {
    std::snprintf(text, sizeof text, "%04d z", static_cast<int>(HoursToHhmm(leg.predictedTime)));
    w.Put(text, 0, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  }
  std::snprintf(text, sizeof text, "%5.5s", leg.name);
  w.Put(text, 1, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  if (predicted && leg.predictedFuel > 0.0f) {
    // Predictions are held in pounds and converted only for display: 20.0 becomes 9.07 and prints
    // as 9.1.
    const double fuel = m.fuelInputs.weightInKg ? leg.predictedFuel * kKgPerLb : leg.predictedFuel;
    std::snprintf(text, sizeof text, "%4.1f", fuel);
    w.Put(text, 3, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  }
  w.Put(leg.enteredWindCount != 0 ? " W>  " : "  >  ", 4, row, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
}

}  // namespace

void BuildRteDataPage(const FmcModule& m, const PageWriter& w) {
  PutTitle(m, w);
  const RouteRecord* route = NumberedActiveRoute(m);
  if (route == nullptr) return;
  const int32_t page = m.fmcState.legsPage < 1 ? 1 : m.fmcState.legsPage;
  for (int k = 1; k <= 5; ++k) {
    // Positions count from 1: sub-page 3 with k = 2 gives leg 12, drawn on row 4.
    const int32_t i = 5 * (page - 1) + k;
    const RouteLeg* leg = i <= route->legCount ? FindLeg(route->legs, static_cast<int16_t>(i)) : nullptr;
    if (leg == nullptr) return;
    PutLeg(m, w, *leg, 2 * k);
  }
}

void OnRteDataLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  if (row != 6) {
    if (right) ApplyEntryResult(m, SelectLegForWind(m, row));
    return;
  }
  if (right) {
    m.PageId = PAGE_LEGS;
    return;
  }
  // 6L erases only while a modification exists and no message is showing.
  if (!s.messageShown && IsModifiedState(s.activeRouteState))
    EraseRouteModification(m, RouteOfState(s.activeRouteState));
}
