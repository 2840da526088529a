#include "fmcore/cdu/pages/dep_arr_page_parts.h"

#include <cstdio>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

const char* SelectionMark(const FmcStateRecord& s, int32_t routeNumber) {
  if (routeNumber != 1 && routeNumber != 2) return nullptr;
  return s.activeRouteState == routeNumber ? "<ACT>" : "<SEL>";
}

void PutMark(const PageWriter& w, const char* mark, int column, int row) {
  if (mark != nullptr) w.Put(mark, column, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
}

void PutDepArrBottomLine(const PageWriter& w, const FmcStateRecord& s, int32_t routeNumber) {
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
    const int32_t flown = RouteOfState(s.activeRouteState);
    s.rteRouteShown = flown == 0 ? 1 : flown;
  }
  m.PageId = PAGE_RTE;
}
