/*
 * Shows the arrival procedures of one airport in two columns and turns line keys into procedure
 * selections. The builder finds the route and its mark once and gives both to the column helpers;
 * a null route means that nothing can be chosen or marked. The state record decides which form
 * each column takes, and arrPage pages both columns together. Keys go through OnArrivalsKey, while
 * the bottom line uses the helpers shared with DEPARTURES.
 */
#include "fmcore/cdu/pages/arrivals_page.h"

#include <cstdio>
#include <cstring>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/dep_arr_page_parts.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/leg_editing/runway_legs.h"
#include "fmcore/route/procedures/arrival_selection.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The STARs, or the chosen STAR with its transitions.
void PutLeftColumn(const FmcModule& m, const PageWriter& w, const RouteRecord* route, const char* mark) {
  const FmcStateRecord& s = m.fmcState;
  w.Put("STARS", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  // Without a route the column cannot count as chosen, even if starSelected is still 1, and its
  // empty procedure name matches no list entry.
  const ProcedureColumn column{false, s.starSelected == 1 && route != nullptr,
                               route != nullptr ? fixedtext::View(route->starName) : std::string_view(),
                               fixedtext::View(s.starTransition),
                               m.pageLists.starTransitionList, s.arrPage, s.arrLeftCount};
  PutLeftProcedureColumn(w, column, m.pageLists.starList, mark);
}

void PutRunwayExtension(const FmcStateRecord& s, const PageWriter& w, const RouteRecord* route, const char* mark) {
  char text[32];
  if (route != nullptr) {
    std::snprintf(text, sizeof text, "RW%-3.3s", route->destRunway.runway);
    w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    PutMark(w, mark, 3, 2);
  }
  w.Put("RWY EXT", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // The negated comparison also catches NaN, so anything outside 0 to 99.9 shows dashes; 5.0 shows
  // as "5.0 NM".
  if (s.pendingDistance < 0.0f || !(s.pendingDistance <= 99.9f))
    std::snprintf(text, sizeof text, "- -. - NM");
  else
    std::snprintf(text, sizeof text, "%3.1f NM", static_cast<double>(s.pendingDistance));
  w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

// approachSelection picks the form: 2 is a bare runway with its extension, 1 the chosen approach
// with transitions, otherwise the list. A value of 1 without a route falls through to the list.
void PutRightColumn(const FmcModule& m, const PageWriter& w, const RouteRecord* route, const char* mark) {
  const FmcStateRecord& s = m.fmcState;
  w.Put(s.approachSelection == 2 ? "RUNWAYS" : "APPROACHES ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  if (s.approachSelection == 2) return PutRunwayExtension(s, w, route, mark);
  if (s.approachSelection == 1 && route != nullptr) {
    const ProcedureColumn column{true, true,
                                 fixedtext::View(route->approachName), fixedtext::View(s.approachTransition),
                                 m.pageLists.approachTransitionList, s.arrPage, s.arrRightCount};
    return PutChosenProcedure(w, column, mark);
  }
  // Unlike the runways of DEPARTURES: a RUNWAYS heading, the approach of the route's runway marked.
  const ProcedureListNode* list = m.pageLists.approachList;
  // The runway match is sought only while the route names no approach. Otherwise k stays 0, which
  // equals no item, since items count from 1.
  const int32_t k = route != nullptr && route->approachName[0] == '\0' ? FindApproachForRunway(*route, list) : 0;
  // Five items to a sub-page: page 2 starts at item 6.
  const int32_t first = (s.arrPage - 1) * 5 + 1;
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = first + i;
    const ProcedureListNode* entry = ProcedureListItem(const_cast<ProcedureListNode*>(list), n);
    if (entry == nullptr) break;
    // The heading is a list node like the others and takes up a row, so it is told apart by its
    // name and a zero selected field. It gets the small font and no mark.
    const bool heading = entry->selected == 0 && std::strcmp(entry->name, "RUNWAYS") == 0;
    char text[16];
    std::snprintf(text, sizeof text, "%.11s", entry->name);
    w.Put(text, 4, 2 + 2 * i, heading ? CDU_FONT_SMALL : CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    if (route != nullptr && !heading && (n == k || (entry->selected == 1 && SameName(entry->name, fixedtext::View(route->approachName)))))
      PutMark(w, mark, 3, 2 + 2 * i);
  }
}

}  // namespace

void BuildArrivalsPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  // Any value but 1 or 2 becomes 0, which drops the RTE label and makes the mark null.
  const int32_t number = s.arrivalsRouteShown == 1 || s.arrivalsRouteShown == 2 ? s.arrivalsRouteShown : 0;
  const RouteRecord* route = ArrivalsRoute(m.routes, m.fmcState);
  w.PutField(s.depArrAirport, 2, 0, CDU_ALIGN_CENTER, "%4.4s ARRIVALS");
  PutPageCount(w, s.arrPage, ArrivalsPageCount(s), "   ");
  if (number != 0) w.Put(number == 1 ? "RTE1" : "RTE2", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  const char* mark = SelectionMark(s, number);
  PutLeftColumn(m, w, route, mark);
  PutRightColumn(m, w, route, mark);
  PutDepArrBottomLine(w, s, number);
}

void OnArrivalsLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  // Keys are numbered 1-5 down the left and 6-10 down the right, so 3R is sent as 8.
  if (row >= 1 && row <= 5) return ApplyEntryResult(m, OnArrivalsKey(m, right ? row + 5 : row));
  if (row != 6) return;
  const int32_t number = s.arrivalsRouteShown;
  if (right) return OpenRoutePage(m, number);
  // The visit is ended here after an erase; the INDEX branch returns false and leaves the lists as
  // they are.
  if (EraseOrIndex(m, number)) EndArrivalsVisit(m.pageLists, m.fmcState);
}
