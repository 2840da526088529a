/*
 * Turns the page-choosing keys into changes of PageId and of the sub-page counters. NEXT PAGE and
 * PREV PAGE share one switch on the current page and differ only in the sign of step; page totals
 * are worked out afresh at each press. INIT REF returns a page for its caller to store. DEP ARR
 * first picks a code without changing the module, then opens the index page or hands the code on.
 */
#include "fmcore/cdu/page_keys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/flight_queries.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Counters below 1 (a corrupt state file, an empty list) count as 1, and a wrap
// never lands on 0.
template <typename T>
void StepCounter(T& counter, int32_t count, int step) {
  const int32_t last = std::max<int32_t>(count, 1);
  int32_t value = std::max<int32_t>(counter, 1);
  // With a count of 3, forward runs 1, 2, 3, 1 and backward runs 3, 2, 1, 3.
  if (step > 0) {
    if (value < last) ++value;
    else if (value == last) value = 1;
  } else {
    value = value > 1 ? value - 1 : last;
  }
  counter = static_cast<T>(value);
}

// A fixed cycle 1..n.
void Cycle(int32_t& counter, int32_t n, int step) {
  // An out-of-range counter uses up the key press on returning to 1, so the step itself is not
  // taken.
  if (counter < 1 || counter > n) {
    counter = 1;
    return;
  }
  counter = step > 0 ? (counter % n) + 1 : (counter == 1 ? n : counter - 1);
}

RouteRecord& ShownRoute(FmcModule& m, int32_t shown) {
  return m.Route(shown == 2 ? ROUTE_RTE2 : ROUTE_RTE1);
}

int32_t ViaToPages(FmcModule& m) {
  return SubPageCount(CountRouteSegments(ShownRoute(m, m.fmcState.rteRouteShown)), 5, true);
}

// Only the side that comes into view is flagged for recomputing. Any value but 1 turns into 1,
// which keeps the index below at 0 or 1.
void StepFixInfo(FmcModule& m) {
  m.fixInfoShown = m.fixInfoShown == 1 ? 2 : 1;
  m.fixInfo[m.fixInfoShown - 1].recomputeFixInfo = 1;
}

void StepPage(FmcModule& m, int step) {
  FmcStateRecord& s = m.fmcState;
  switch (m.PageId) {
    case PAGE_POS: Cycle(s.posPage, 3, step); break;
    case PAGE_TAKEOFF_REF: Cycle(s.takeoffRefPage, 2, step); break;
    // RTE acts as the page before the first VIA/TO page: NEXT enters that list at its start, PREV
    // at its end.
    case PAGE_RTE:
      if (step > 0) {
        s.rtePage = 1;
      } else {
        s.rtePage = std::max<int32_t>(ViaToPages(m), 1);
      }
      m.PageId = PAGE_RTE_VIA_TO;
      break;
    case PAGE_RTE_VIA_TO: {
      const int32_t pages = std::max<int32_t>(ViaToPages(m), 1);
      if (s.rtePage < 1) s.rtePage = 1;
      if (step > 0) {
        // Stepping on from the last VIA/TO page closes the ring through RTE; rtePage goes back to
        // 1 at the same time.
        if (s.rtePage < pages) ++s.rtePage;
        else if (s.rtePage == pages) s.rtePage = 1, m.PageId = PAGE_RTE;
      } else {
        if (s.rtePage > 1) --s.rtePage;
        else m.PageId = PAGE_RTE;
      }
      break;
    }
    // Both pages share legsPage and legsRouteShown, so stepping one also moves the other.
    case PAGE_LEGS:
    case PAGE_RTE_DATA:
      StepCounter(s.legsPage, SubPageCount(ShownRoute(m, s.legsRouteShown).legCount, 5, true), step);
      break;
    case PAGE_SELECT_WPT:
      StepCounter(s.selectPage, SubPageCount(m.Route(ROUTE_SELECT_CANDIDATES).legCount, 6, false), step);
      break;
    case PAGE_DEPARTURES:
      // With no pages to step through, the counter is left as it is.
      if (const int32_t pages = DeparturesPageCount(s); pages > 0) StepCounter(s.depPage, pages, step);
      break;
    case PAGE_ARRIVALS:
      if (const int32_t pages = ArrivalsPageCount(s); pages > 0) StepCounter(s.arrPage, pages, step);
      break;
    // These pages step the ARRIVALS counter, arrPage, but over the left-hand list alone.
    case PAGE_SAVE_TRANS:
    case PAGE_CHOOSE_STAR_RWYS:
    case PAGE_DELETE_PROCEDURE:
      if (s.arrLeftCount != 0) StepCounter(s.arrPage, SubPageCount(s.arrLeftCount, 5, false), step);
      break;
    case PAGE_CHOOSE_SID_RWYS:
      if (s.depLeftCount != 0) StepCounter(s.depPage, SubPageCount(s.depLeftCount, 5, false), step);
      break;
    case PAGE_SAVE_ROUTE: Cycle(s.saveRoutePage, 3, step); break;
    case PAGE_VNAV: Cycle(s.vnavPageShown, 3, step); break;
    case PAGE_PROGRESS: Cycle(s.progressPage, 2, step); break;
    case PAGE_HOLD: {
      const int32_t holds = std::max<int32_t>(CountHolds(m.Route(s.holdRouteShown == 2 ? ROUTE_RTE2 : ROUTE_RTE1)), 1);
      if (s.holdShown < 1) s.holdShown = 1;
      if (step > 0) s.holdShown = s.holdShown == holds ? 1 : s.holdShown + 1;
      else s.holdShown = s.holdShown == 1 ? holds : s.holdShown - 1;
      break;
    }
    case PAGE_FIX_INFO: StepFixInfo(m); break;
    case PAGE_LEG_WIND:
      StepSelectedLeg(m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2), s, step > 0 ? 0 : 1);
      break;
    case PAGE_ALTN_DETAIL: StepShownAlternate(m.alternates, step); break;
    default: break;  // pages without sub-pages
  }
}

}  // namespace

int32_t SubPageCount(int32_t items, int32_t perPage, bool keepEndPage) {
  if (perPage <= 0 || items < 0) return keepEndPage ? 1 : 0;
  const double q = static_cast<double>(items) / perPage;
  const double whole = std::floor(q);
  // At the 5 or 6 per page used here, the smallest remainder is 1/6, so only exact multiples are
  // cut. Ten legs at 5 give 2 pages, or 3 with the end page; twelve give 2.4, so 3 either way.
  if (q - whole < 0.1) return static_cast<int32_t>(whole) + (keepEndPage ? 1 : 0);
  return static_cast<int32_t>(std::ceil(q));
}

void OnNextPageKey(FmcModule& m) { StepPage(m, +1); }
void OnPrevPageKey(FmcModule& m) { StepPage(m, -1); }

int32_t OnInitRefKey(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (s.onGround == 0) return PAGE_APPROACH_REF;
  bool irsNotInNav = false;
  if (m.irs)
    for (int32_t mode : m.irs->irsMode) irsNotInNav = irsNotInNav || mode != IRS_MODE_NAV;
  // POS comes first only if no position has been set and some IRS is out of NAV mode; without IRS
  // data, no unit counts as out of it.
  if (s.setIrsLat == POSITION_NONE && irsNotInNav) {
    s.posPage = 1;
    return PAGE_POS;
  }
  if (GetPerfInitState(m.fmcState, m.perfAct) != 2 || !ActiveRouteHasOrigin(RouteFlown(m))) return PAGE_PERF_INIT;
  s.takeoffRefPage = 1;
  return PAGE_TAKEOFF_REF;
}

int32_t ChooseDepArrCode(FmcModule& m) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t state = s.activeRouteState;
  // With no route flown, a direct jump needs the aircraft on the ground, LEGS or RTE showing, and
  // a shown route with a destination but no origin.
  if (!IsRouteFlown(state)) {
    const bool onRoutePage = m.PageId == PAGE_LEGS || m.PageId == PAGE_RTE;
    if (s.onGround == 0 || !onRoutePage) return 0;
    const int32_t shown = m.PageId == PAGE_LEGS ? s.legsRouteShown : s.rteRouteShown;
    if (shown != 1 && shown != 2) return 0;
    const RouteRecord& r = ShownRoute(m, shown);
    return (r.origin[0] == 0 && r.destination[0] != 0) ? (shown == 2 ? 6 : 3) : 0;
  }
  const bool modified = state == RTE1_MODIFIED || state == RTE2_MODIFIED;
  const int32_t number = (state == RTE1_ACTIVE || state == RTE1_MODIFIED) ? 1 : 2;
  // While a modification is pending, the airports are read from ROUTE_MOD_BACKUP, not from the
  // route's own record.
  const RouteRecord& r = modified ? m.Route(ROUTE_MOD_BACKUP) : m.Route(number == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
  // RTE 2 codes are the RTE 1 codes plus 3, so arrivals at the destination are 3 or 6.
  const int32_t plus = number == 2 ? 3 : 0;
  const bool hasOrigin = r.origin[0] != 0, hasDestination = r.destination[0] != 0;
  if (s.onGround != 0) {
    if (!hasDestination) return 0;
    return (hasOrigin ? 1 : 3) + plus;
  }
  if (!hasOrigin && !hasDestination) return 0;
  if (!hasOrigin) return 3 + plus;
  // Without a destination, or when it equals the origin, the only arrivals to offer in flight are
  // the origin's.
  if (!hasDestination || strncmp(r.origin, r.destination, sizeof r.origin) == 0) return 2 + plus;
  const double d = GreatCircleDistance(r.originLat, r.originLon, r.destLat, r.destLon);
  const double h = GreatCircleDistance(r.originLat, r.originLon, s.fmcLat, s.fmcLon);
  // The destination wins from halfway, or once more than 400 from the origin. With d = 600, h =
  // 300 is enough; with d = 1000, h = 350 still gives the origin and h = 401 the destination.
  return ((h >= d / 2 || h > 400.0) ? 3 : 2) + plus;
}

void OnDepArrKey(FmcModule& m) {
  const int32_t code = ChooseDepArrCode(m);
  if (code == 0) m.PageId = PAGE_DEP_ARR_INDEX;
  else ApplyEntryResult(m, OnDepArrIndexKey(m, code));
}
