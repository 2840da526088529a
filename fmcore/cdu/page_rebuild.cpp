#include "fmcore/cdu/page_rebuild.h"

#include <cstring>

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/cdu/pages/index_pages.h"
#include "fmcore/cdu/pages/perf_init_page.h"
#include "fmcore/cdu/pages/ref_nav_data_page.h"
#include "fmcore/cdu/pages/rte_page.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Pages the later page work builds stay null until then (an empty page).
PageBuilder const kBuilders[CDU_PAGE_COUNT] = {
    /* 0 INIT/REF INDEX */ BuildInitRefIndexPage,
    /* 1 IDENT */ BuildIdentPage,
    nullptr,
    /* 3 PERF INIT */ BuildPerfInitPage,
    /* 4 BLANK */ nullptr,
    nullptr, nullptr,
    /* 7 MENU */ BuildMenuPage,
    /* 8 RTE */ BuildRtePage,
    /* 9-15 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    /* 16-23 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    /* 24 REF NAV DATA */ BuildRefNavDataPage,
};

}  // namespace

PageBuilder PageBuilderFor(int32_t pageId) {
  if (pageId < 0 || pageId >= CDU_PAGE_COUNT) return nullptr;
  return kBuilders[pageId];
}

void RebuildCduPage() {
  FmcModule& m = Fmc();
  CduScreenBuffer* screen = m.cduScreen;
  if (!screen) return;
  ClearCduCells(screen);
  const uint32_t colour = CurrentCduColour();
  if (m.keys.keyboardMode == 1) SetCell(screen, " KA", 0, 0, colour, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  if (PageBuilder build = PageBuilderFor(m.PageId)) build();
  // A scratchpad restored from a file may lack its terminator.
  char scratchpad[SCRATCHPAD_SIZE] = {};
  std::memcpy(scratchpad, m.Scratchpad, strnlen(m.Scratchpad, SCRATCHPAD_SIZE - 1));
  SetCell(screen, scratchpad, 0, CDU_SCRATCHPAD_ROW, colour, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}
