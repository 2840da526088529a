#include "fmcore/cdu/pages/ref_nav_data_page.h"

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void BuildRefNavDataPage() {
  CduScreenBuffer* screen = Fmc().cduScreen;
  const uint32_t colour = CurrentCduColour();
  // The title sits in cell 1, centred there, as the page has always drawn it.
  SetCell(screen, "  REF NAV DATA", 1, 0, colour, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  SetCell(screen, "  WPT IDENT", 0, 1, colour, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  SetCell(screen, "  LATITUDE", 0, 3, colour, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  SetCell(screen, "LONGITUDE  ", 4, 3, colour, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  SetCell(screen, "  < INDEX", 0, 12, colour, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnRefNavDataLineSelect(int row, bool right) {
  if (row == 6 && !right) Fmc().PageId = PAGE_INIT_REF_INDEX;
}
