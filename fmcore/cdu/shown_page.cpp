#include "fmcore/cdu/shown_page.h"

#include "fmcore/cdu/cdu_page_rules.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The page keeps route n's modification pending (its row of the page rules).
bool PageKeepsModification(const FmcModule& m, int32_t n) {
  const CduPageRules& rules = PageRulesFor(m.PageId);
  switch (rules.keepsModification) {
    case KeepsModification::kAlways: return true;
    case KeepsModification::kWhileShowingIt: return RouteShownOnPage(m.fmcState, rules.route) == n;
    case KeepsModification::kNo: break;
  }
  return false;
}

// The page keeps route n's activation pending: the RTE pages, LEGS of that route.
bool PageKeepsActivation(const FmcModule& m, int32_t n) {
  const FmcStateRecord& s = m.fmcState;
  return (m.PageId == PAGE_RTE && s.rteRouteShown == n) || m.PageId == PAGE_RTE_VIA_TO ||
         (m.PageId == PAGE_LEGS && s.legsRouteShown == n);
}

}  // namespace

ShownPage ShownPageOf(const FmcModule& m) {
  ShownPage page;
  page.choosingWaypoint = m.PageId == PAGE_SELECT_WPT;
  page.showsVnav = m.PageId == PAGE_VNAV;
  for (int32_t n = 1; n <= 2; ++n) {
    page.keepsActivation[n - 1] = PageKeepsActivation(m, n);
    page.keepsModification[n - 1] = PageKeepsModification(m, n);
  }
  return page;
}
