/*
 * Shows an airport's SIDs and runways side by side and turns line keys into departure selections.
 * The builder looks up the route and its mark once, then draws the SID column with the shared
 * helper and the runways with its own. depPage pages both columns together, so one may run out of
 * entries while the other goes on. Selections go through OnDeparturesKey, and 6L and 6R through
 * the helpers shared with ARRIVALS.
 */
#include "fmcore/cdu/pages/departures_page.h"

#include <cstdio>
#include <cstring>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/dep_arr_page_parts.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/procedures/departure_selection.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The SIDs, or the chosen SID with its transitions.
void PutLeftColumn(const FmcModule& m, const PageWriter& w, const RouteRecord* route, const char* mark) {
  const FmcStateRecord& s = m.fmcState;
  // A SID counts as chosen only on a route's page; with no route the name is empty and the plain
  // list is drawn unmarked.
  const ProcedureColumn column{false, s.sidSelected == 1 && route != nullptr,
                               route != nullptr ? fixedtext::View(route->sidName) : std::string_view(),
                               fixedtext::View(s.sidTransition),
                               m.pageLists.sidTransitionList, s.depPage, s.depLeftCount};
  PutLeftProcedureColumn(w, column, m.pageLists.sidList, mark);
}

// Unlike the approaches of ARRIVALS: plain designators, the route's runway marked.
void PutRunways(const FmcModule& m, const PageWriter& w, const RouteRecord* route, const char* mark) {
  const FmcStateRecord& s = m.fmcState;
  char routeRunway[8] = {};
  // Skips the two-character prefix of the route's field, so "RW16L" gives "16L", the form the list
  // is compared in. It stays empty without a route or runway.
  if (route != nullptr && route->departureRunway[0] != '\0')
    std::snprintf(routeRunway, sizeof routeRunway, "%.3s", route->departureRunway + 2);
  // A selected runway stands alone on 1R. If the flag is set but the route names no runway, the
  // list is drawn instead.
  if (s.depRunwaySelected == 1 && routeRunway[0] != '\0') {
    w.Put(routeRunway, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    PutMark(w, mark, 3, 2);
    return;
  }
  const int32_t first = (s.depPage - 1) * 5 + 1;
  for (int32_t i = 0; i < 5; ++i) {
    const char* runway = RunwayListItem(m.pageLists.departureRunwayList, first + i);
    if (runway == nullptr) break;
    char text[8];
    // Cut to three characters like routeRunway, so that strcmp compares equal forms.
    std::snprintf(text, sizeof text, "%.3s", runway);
    w.Put(text, 4, 2 + 2 * i, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    if (routeRunway[0] != '\0' && std::strcmp(text, routeRunway) == 0) PutMark(w, mark, 3, 2 + 2 * i);
  }
}

}  // namespace

void BuildDeparturesPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  // Values other than 1 and 2 become 0, the number of a page without a route.
  const int32_t number = s.departuresRouteShown == 1 || s.departuresRouteShown == 2 ? s.departuresRouteShown : 0;
  const RouteRecord* route = DeparturesRoute(m.routes, m.fmcState);
  w.PutField(s.depArrAirport, 2, 0, CDU_ALIGN_CENTER, "%4.4s DEPARTURES");
  PutPageCount(w, s.depPage, DeparturesPageCount(s), "    ");
  w.Put("SIDS", 1, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (number != 0) w.Put(number == 1 ? "RTE1" : "RTE2", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("RUNWAYS", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  const char* mark = SelectionMark(s, number);
  PutLeftColumn(m, w, route, mark);
  PutRunways(m, w, route, mark);
  PutDepArrBottomLine(w, s, number);
}

void OnDeparturesLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  // The right column follows the left in the key numbers: 1L is 1 and 1R is 6.
  if (row >= 1 && row <= 5) return ApplyEntryResult(m, OnDeparturesKey(m, right ? row + 5 : row));
  if (row != 6) return;
  const int32_t number = s.departuresRouteShown;
  if (right) return OpenRoutePage(m, number);
  // True means that a modification was erased, and the visit's lists and state are then ended;
  // going to the index skips this.
  if (EraseOrIndex(m, number)) EndDeparturesVisit(m.pageLists, m.fmcState);
}
