/*
 * Maps a page id to the place of its separator line by one fixed table that keeps no state.
 */
#include "fmcore/cdu/cdu_separator.h"

#include "fmcore/state/cdu_page_ids.h"

SeparatorKind SeparatorForPage(int32_t pageId) {
  switch (pageId) {
    case PAGE_IDENT: case PAGE_POS: case PAGE_PERF_INIT: case PAGE_TAKEOFF_REF:
    case PAGE_APPROACH_REF: case PAGE_LEGS: case PAGE_RTE_DATA: case PAGE_DEPARTURES:
    case PAGE_ARRIVALS: case PAGE_RTE_VIA_TO: case PAGE_POS_REPORT: case PAGE_HOLD:
    case PAGE_LEG_WIND: case PAGE_REF_NAV_DATA: case PAGE_SAVE_TRANS: case PAGE_CHOOSE_SID_RWYS:
      return SeparatorKind::kLower;
    case PAGE_RTE: case PAGE_VNAV:
      return SeparatorKind::kMiddle;
    case PAGE_DEP_ARR_INDEX:
      return SeparatorKind::kUpperAndMiddle;
    // A new page id lands here and has no separator line until it gets a case above.
    default:
      return SeparatorKind::kNone;
  }
}
