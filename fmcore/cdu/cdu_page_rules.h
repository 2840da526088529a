// What each CDU page asks of the rest of the FMC, one row per page in PageId
// order: its separator line, whether it keeps a pending route modification,
// which route it shows, whether the main tick redraws it every tick and which of
// its line keys act while a scratchpad message shows. The CDU's own: the layers
// below learn what they need of the page shown from the CDU (ShownPage);
// fmcore/cdu/page_table.h adds each page's builder and line key handler, row
// for row (checked when it compiles).
#pragma once

#include <array>
#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/cdu_page_ids.h"

// Where a page has its dotted separator line.
enum class SeparatorKind : uint8_t { kNone, kLower, kMiddle, kUpperAndMiddle };

// The FmcStateRecord field naming the route (1 or 2) a page shows.
enum class PageRoute : uint8_t { kNone, kRte, kLegs, kDepartures, kArrivals, kHold };

// Whether leaving a route modification's EXEC pending is allowed on the page.
enum class KeepsModification : uint8_t {
  kNo,
  kAlways,
  kWhileShowingIt,  // only while the page shows the modified route
};

// What the page's route becomes when the RTE or LEGS key opens the other route
// page from it.
enum class CarriesRoute : uint8_t {
  kNo,         // the route flown (RTE 1 when none)
  kAlways,     // the route the page shows, whatever it holds
  kWhenRoute,  // the route the page shows when it is RTE 1 or RTE 2
};

struct CduPageRules {
  CduPageId id;
  SeparatorKind separator;
  PageRoute route;
  KeepsModification keepsModification;
  CarriesRoute carriesRoute;
  bool redrawEachTick;  // its figures follow the flight, so it is rebuilt every tick
  // Line keys 1-N act while a scratchpad message shows (6L and 6R always act).
  int8_t keysUnderMessage;
};

namespace cdu_page_rules_detail {

constexpr CduPageRules Row(CduPageId id, SeparatorKind separator, PageRoute route = PageRoute::kNone,
                           KeepsModification keeps = KeepsModification::kNo,
                           CarriesRoute carries = CarriesRoute::kNo, bool redraw = false,
                           int8_t keysUnderMessage = 0) {
  return {id, separator, route, keeps, carries, redraw, keysUnderMessage};
}

using S = SeparatorKind;
using R = PageRoute;
using K = KeepsModification;
using C = CarriesRoute;

}  // namespace cdu_page_rules_detail

inline constexpr std::array<CduPageRules, CDU_PAGE_COUNT> kCduPageRules = [] {
  using namespace cdu_page_rules_detail;
  return std::array<CduPageRules, CDU_PAGE_COUNT>{{
      Row(PAGE_INIT_REF_INDEX, S::kNone, R::kNone, K::kNo, C::kNo, false, 5),
      Row(PAGE_IDENT, S::kLower),
      Row(PAGE_POS, S::kLower),
      Row(PAGE_PERF_INIT, S::kLower, R::kNone, K::kNo, C::kNo, true),
      Row(PAGE_BLANK, S::kNone),
      Row(PAGE_TAKEOFF_REF, S::kLower, R::kNone, K::kNo, C::kNo, true),
      Row(PAGE_APPROACH_REF, S::kLower),
      Row(PAGE_MENU, S::kNone, R::kNone, K::kNo, C::kNo, false, 5),
      Row(PAGE_RTE, S::kMiddle, R::kRte, K::kWhileShowingIt, C::kAlways),
      Row(PAGE_LEGS, S::kLower, R::kLegs, K::kWhileShowingIt, C::kAlways, true),
      Row(PAGE_SELECT_WPT, S::kNone),
      Row(PAGE_RTE_DATA, S::kLower, R::kNone, K::kAlways),
      Row(PAGE_DEP_ARR_INDEX, S::kUpperAndMiddle, R::kNone, K::kNo, C::kNo, false, 5),
      Row(PAGE_DEPARTURES, S::kLower, R::kDepartures, K::kWhileShowingIt, C::kWhenRoute),
      Row(PAGE_ARRIVALS, S::kLower, R::kArrivals, K::kWhileShowingIt, C::kWhenRoute),
      Row(PAGE_SAVE_ROUTE, S::kNone, R::kNone, K::kNo, C::kNo, false, 2),
      Row(PAGE_RTE_VIA_TO, S::kLower, R::kRte, K::kWhileShowingIt),
      Row(PAGE_NAV_RADIO, S::kNone),
      Row(PAGE_VNAV, S::kMiddle),
      Row(PAGE_PROGRESS, S::kNone),
      Row(PAGE_POS_REPORT, S::kLower),
      Row(PAGE_HOLD, S::kLower, R::kHold, K::kWhileShowingIt),
      Row(PAGE_FIX_INFO, S::kNone, R::kNone, K::kAlways),
      Row(PAGE_LEG_WIND, S::kLower, R::kNone, K::kAlways),
      Row(PAGE_REF_NAV_DATA, S::kLower),
      Row(PAGE_ALTN, S::kNone, R::kNone, K::kAlways),
      Row(PAGE_ALTN_DETAIL, S::kNone, R::kNone, K::kAlways),
      Row(PAGE_SAVE_TRANS, S::kLower),
      Row(PAGE_CHOOSE_SID_RWYS, S::kLower),
      Row(PAGE_CHOOSE_STAR_RWYS, S::kNone),
      Row(PAGE_DELETE_PROCEDURE, S::kNone),
  }};
}();

// Row i is page i, so a lookup is an index.
constexpr bool CduPageRulesInOrder() {
  for (int32_t i = 0; i < CDU_PAGE_COUNT; ++i)
    if (kCduPageRules[i].id != i) return false;
  return true;
}
static_assert(CduPageRulesInOrder(), "kCduPageRules: row i must be page i");

// The rules of a page; a number outside 0-30 gets the blank page's.
constexpr const CduPageRules& PageRulesFor(int32_t pageId) {
  return kCduPageRules[pageId >= 0 && pageId < CDU_PAGE_COUNT ? pageId : PAGE_BLANK];
}

// The route (as stored: 1 RTE 1, 2 RTE 2, else another) the page shows; 0 for a
// page that shows none.
constexpr int32_t RouteShownOnPage(const FmcStateRecord& s, PageRoute route) {
  switch (route) {
    case PageRoute::kRte: return s.rteRouteShown;
    case PageRoute::kLegs: return s.legsRouteShown;
    case PageRoute::kDepartures: return s.departuresRouteShown;
    case PageRoute::kArrivals: return s.arrivalsRouteShown;
    case PageRoute::kHold: return s.holdRouteShown;
    case PageRoute::kNone: break;
  }
  return 0;
}
