// The CDU's pages as PageId numbers them. The number is published through
// FmcPointerTable, so other modules read the same values.
#pragma once

#include <cstdint>

enum CduPageId : int32_t {
  PAGE_INIT_REF_INDEX = 0,
  PAGE_IDENT = 1,
  PAGE_POS = 2,
  PAGE_PERF_INIT = 3,
  PAGE_BLANK = 4,
  PAGE_TAKEOFF_REF = 5,
  PAGE_APPROACH_REF = 6,
  PAGE_MENU = 7,
  PAGE_RTE = 8,
  PAGE_LEGS = 9,
  PAGE_SELECT_WPT = 10,
  PAGE_RTE_DATA = 11,
  PAGE_DEP_ARR_INDEX = 12,
  PAGE_DEPARTURES = 13,
  PAGE_ARRIVALS = 14,
  PAGE_SAVE_ROUTE = 15,
  PAGE_RTE_VIA_TO = 16,
  PAGE_NAV_RADIO = 17,
  PAGE_VNAV = 18,
  PAGE_PROGRESS = 19,
  PAGE_POS_REPORT = 20,
  PAGE_HOLD = 21,
  PAGE_FIX_INFO = 22,
  PAGE_LEG_WIND = 23,
  PAGE_REF_NAV_DATA = 24,
  PAGE_ALTN = 25,
  PAGE_ALTN_DETAIL = 26,
  PAGE_SAVE_TRANS = 27,
  PAGE_CHOOSE_SID_RWYS = 28,
  PAGE_CHOOSE_STAR_RWYS = 29,
  PAGE_DELETE_PROCEDURE = 30,
};

constexpr int32_t CDU_PAGE_COUNT = 31;
