/*
 * Draws a fixed menu and turns its line keys into page changes by writing PageId, setting up the
 * state the next page starts from.
 */
#include "fmcore/cdu/pages/menu_page.h"

#include <cstring>

#include "fmcore/cdu/page_writer.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void BuildMenuPage(const FmcModule&, const PageWriter& w) {
  w.Put("MENU", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put(" < FMC", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("<ACT>", 2, 2, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("SAVE ROUTE > ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("DEL PROC > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnMenuLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  if (!right) {
    if (row == 1) m.PageId = PAGE_IDENT;
    return;
  }
  if (row == 5) {
    s.saveRoutePage = 1;
    m.PageId = PAGE_SAVE_ROUTE;
  } else if (row == 6) {
    // The selection, the save name and the pending flag are cleared along with the switch, so
    // DELETE PROCEDURE opens with nothing left in them.
    s.arrRightCount = 0;  // the DELETE PROCEDURE selection
    std::memset(s.rte1SaveName, 0, sizeof s.rte1SaveName);
    s.pendingSave = 0;
    m.PageId = PAGE_DELETE_PROCEDURE;
  }
}
