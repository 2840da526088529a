/*
 * Draws a fixed list of prompts and turns each key beside one into a change of page id. The build
 * reads nothing from the module, so the page always looks the same.
 */
#include "fmcore/cdu/pages/init_ref_index_page.h"

#include "fmcore/cdu/page_writer.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void BuildInitRefIndexPage(const FmcModule&, const PageWriter& w) {
  w.Put("INIT/REF INDEX", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put(" < IDENT", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("NAV DATA > ", 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put(" < POS", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" < PERF", 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" < TAKEOFF", 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" < APPROACH", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnInitRefIndexLineSelect(FmcModule& m, int row, bool right) {
  // Right keys end here, so an unused one cannot reach the left side's switch.
  if (right) {
    if (row == 1) m.PageId = PAGE_REF_NAV_DATA;
    return;
  }
  switch (row) {
    case 1: m.PageId = PAGE_IDENT; break;
    case 2:
      // Set with the page id so that POS starts at its first sub-page.
      m.fmcState.posPage = 1;
      m.PageId = PAGE_POS;
      break;
    case 3: m.PageId = PAGE_PERF_INIT; break;
    case 4: m.PageId = PAGE_TAKEOFF_REF; break;
    case 5: m.PageId = PAGE_APPROACH_REF; break;
    default: break;
  }
}
