#include "fmcore/cdu/line_select_keys.h"

#include "fmcore/cdu/pages/index_pages.h"
#include "fmcore/cdu/pages/perf_init_page.h"
#include "fmcore/cdu/pages/ref_nav_data_page.h"
#include "fmcore/cdu/pages/rte_page.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Pages whose keys the later page work fills in stay null until then.
LineSelectHandler const kHandlers[CDU_PAGE_COUNT] = {
    /* 0 INIT/REF INDEX */ OnInitRefIndexLineSelect,
    /* 1 IDENT */ OnIdentLineSelect,
    nullptr,
    /* 3 PERF INIT */ OnPerfInitLineSelect,
    nullptr, nullptr, nullptr,
    /* 7 MENU */ OnMenuLineSelect,
    /* 8 RTE */ OnRteLineSelect,
    /* 9-15 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    /* 16-23 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    /* 24 REF NAV DATA */ OnRefNavDataLineSelect,
};

bool PassesMessageGuard(int32_t pageId, int row) {
  if (row == 6) return true;
  if (pageId == PAGE_INIT_REF_INDEX || pageId == PAGE_MENU || pageId == PAGE_DEP_ARR_INDEX) return true;
  return row <= 2 && pageId == PAGE_SAVE_ROUTE;
}

}  // namespace

LineSelectHandler LineSelectHandlerFor(int32_t pageId) {
  if (pageId < 0 || pageId >= CDU_PAGE_COUNT) return nullptr;
  return kHandlers[pageId];
}

void RunLineSelectKey(int row, bool right) {
  FmcModule& m = Fmc();
  if (row < 1 || row > 6) return;
  if (m.fmcState.messageShown && !PassesMessageGuard(m.PageId, row)) return;
  if (LineSelectHandler handler = LineSelectHandlerFor(m.PageId)) handler(row, right);
}

void OnLineSelectKey1L() { RunLineSelectKey(1, false); }
void OnLineSelectKey1R() { RunLineSelectKey(1, true); }
void OnLineSelectKey2L() { RunLineSelectKey(2, false); }
void OnLineSelectKey2R() { RunLineSelectKey(2, true); }
void OnLineSelectKey3L() { RunLineSelectKey(3, false); }
void OnLineSelectKey3R() { RunLineSelectKey(3, true); }
void OnLineSelectKey4L() { RunLineSelectKey(4, false); }
void OnLineSelectKey4R() { RunLineSelectKey(4, true); }
void OnLineSelectKey5L() { RunLineSelectKey(5, false); }
void OnLineSelectKey5R() { RunLineSelectKey(5, true); }
void OnLineSelectKey6L() { RunLineSelectKey(6, false); }
void OnLineSelectKey6R() { RunLineSelectKey(6, true); }
