/*
 * Holds the drawing and key steps that DEPARTURES and ARRIVALS have in common. The pages describe
 * a column in a ProcedureColumn, and the helpers draw either the chosen procedure with its
 * transitions or the list to choose from. A route number other than 1 or 2 stands for another
 * airport's page: it gives no mark, no ERASE, and a ROUTE key that falls back on the active route.
 */
#include "fmcore/cdu/pages/dep_arr_page_parts.h"

#include <cstdio>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

const char* SelectionMark(const FmcStateRecord& s, int32_t routeNumber) {
  if (routeNumber != 1 && routeNumber != 2) return nullptr;
  // The state is compared with the route number itself, so this relies on the plain active states
  // having the values 1 and 2.
  return s.activeRouteState == routeNumber ? "<ACT>" : "<SEL>";
}

void PutMark(const PageWriter& w, const char* mark, int column, int row) {
  if (mark != nullptr) w.Put(mark, column, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
}

namespace {

// Put takes a C string and a view need not be terminated, hence the copy.
void PutText(const PageWriter& w, std::string_view text, int column, int row, int32_t align) {
  w.Put(std::string(text).c_str(), column, row, CDU_FONT_LARGE, align);
}

// Up to four transitions of the sub-page from row 4 down; "-NONE-" when the
// procedure has none.
void PutTransitionColumn(const PageWriter& w, const ProcedureColumn& c, int column, int32_t align) {
  // Four to a sub-page, as the procedure name takes the first line: page 2 starts at transition 5.
  const int32_t first = (c.page - 1) * 4 + 1;
  bool any = false;
  for (int32_t i = 0; i < 4; ++i) {
    const ProcedureListNode* entry = ProcedureListItem(const_cast<ProcedureListNode*>(c.transitions), first + i);
    if (entry == nullptr) break;
    PutText(w, fixedtext::View(entry->name), column, 4 + 2 * i, align);
    any = true;
  }
  // A sub-page past the last transition also finds no entry; the count test keeps "-NONE-" off it
  // when the column counts two or more.
  if (!any && c.count < 2) w.Put("-NONE-", column, 4, CDU_FONT_LARGE, align);
}

}  // namespace

// An empty field matches nothing, so a route without a procedure marks no line.
bool SameName(const char* listed, std::string_view field) { return !field.empty() && field == listed; }

void PutChosenProcedure(const PageWriter& w, const ProcedureColumn& c, const char* mark) {
  const int column = c.right ? 4 : 0;
  const int markColumn = c.right ? 3 : 1;
  const int32_t align = c.right ? CDU_ALIGN_RIGHT : CDU_ALIGN_LEFT;
  PutText(w, c.procedure, column, 2, align);
  PutMark(w, mark, markColumn, 2);
  if (c.right) w.Put("TRANS", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  else w.Put("TRANS", 1, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // A chosen transition takes the place of the whole list; otherwise the choices are drawn
  // unmarked.
  if (c.transition.empty()) return PutTransitionColumn(w, c, column, align);
  PutText(w, c.transition, column, 4, align);
  PutMark(w, mark, markColumn, 4);
}

void PutLeftProcedureColumn(const PageWriter& w, const ProcedureColumn& c, const ProcedureListNode* procedures,
                            const char* mark) {
  if (c.chosen) {
    PutChosenProcedure(w, c, mark);
  } else {
    // Five to a sub-page here, against four for transitions: page 3 starts at item 11.
    const int32_t first = (c.page - 1) * 5 + 1;
    for (int32_t i = 0; i < 5; ++i) {
      const ProcedureListNode* entry = ProcedureListItem(const_cast<ProcedureListNode*>(procedures), first + i);
      if (entry == nullptr) break;
      PutText(w, fixedtext::View(entry->name), 0, 2 + 2 * i, CDU_ALIGN_LEFT);
      if (SameName(entry->name, c.procedure)) PutMark(w, mark, 1, 2 + 2 * i);
    }
  }
  if (procedures == nullptr) w.Put("-NONE-", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void PutDepArrBottomLine(const PageWriter& w, const FmcStateRecord& s, int32_t routeNumber) {
  // The number is checked first, so that ModifiedStateOf is asked about routes 1 and 2 only.
  const bool modified = (routeNumber == 1 || routeNumber == 2) && s.activeRouteState == ModifiedStateOf(routeNumber);
  w.Put(modified ? " < ERASE" : " < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("ROUTE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void PutPageCount(const PageWriter& w, int32_t page, int32_t pages, const char* spaces) {
  char text[32];
  if (pages <= 0) std::snprintf(text, sizeof text, "1/1%s", spaces);
  else std::snprintf(text, sizeof text, "%d/%d%s", static_cast<int>(page), static_cast<int>(pages), spaces);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

bool EraseOrIndex(FmcModule& m, int32_t routeNumber) {
  if ((routeNumber == 1 || routeNumber == 2) && m.fmcState.activeRouteState == ModifiedStateOf(routeNumber)) {
    // PageId is left alone, so the page stays up after an erase; the result tells the caller to
    // end its visit.
    EraseRouteModification(m, routeNumber);
    return true;
  }
  m.PageId = PAGE_DEP_ARR_INDEX;
  return false;
}

void OpenRoutePage(FmcModule& m, int32_t routeNumber) {
  FmcStateRecord& s = m.fmcState;
  if (routeNumber == 1 || routeNumber == 2) {
    s.rteRouteShown = routeNumber;
  } else {
    // RouteOfState gives 0 when no route is active, and RTE 1 is then shown.
    const int32_t flown = RouteOfState(s.activeRouteState);
    s.rteRouteShown = flown == 0 ? 1 : flown;
  }
  m.PageId = PAGE_RTE;
}
