#include "fmcore/cdu/pages/ref_nav_data_page.h"

#include "fmcore/cdu/page_writer.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void BuildRefNavDataPage(const FmcModule&, const PageWriter& w) {
  // The title sits in cell 1, centred there, as the page has always drawn it.
  w.Put("  REF NAV DATA", 1, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("  WPT IDENT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("  LATITUDE", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("LONGITUDE  ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnRefNavDataLineSelect(FmcModule& m, int row, bool right) {
  if (row == 6 && !right) m.PageId = PAGE_INIT_REF_INDEX;
}
