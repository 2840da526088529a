#include "fmcore/route/legs_page_state.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

// A HOLD AT fix entry on LEGS lasts while its work route has legs or the pilot
// is choosing the fix; HOLD AT itself is offered only on LEGS and SELECT.
void TidyHoldAtEntry(FmcStateRecord& s, RouteSlots& routes, int32_t page) {
  RouteRecord& work = routes[ROUTE_LEGS_WORK];
  if (s.holdAtFixEntered == 1 && !RouteHasLegs(work) && page != PAGE_SELECT_WPT) s.holdAtFixEntered = 0;
  if (s.holdAtFixEntered != 0) s.holdAtPending = 0;
  else if (RouteHasLegs(work)) ClearRoute(work);
  if (page != PAGE_LEGS && page != PAGE_SELECT_WPT) s.holdAtPending = 0;
}

// A LEGS sub-page beyond the shown route's last one goes back to the first.
void KeepLegsPageInRange(FmcStateRecord& s, RouteSlots& routes) {
  if (s.legsRouteShown != 1 && s.legsRouteShown != 2) return;
  if (s.legsPage > NumberedRoute(routes, s.legsRouteShown).legCount / 5 + 1) s.legsPage = 1;
}

// The PLAN map's centre leg of the shown route stays within the route and, in
// PLAN mode, off a discontinuity (the LEGS page marks it <CTR>).
void KeepLegsStepValid(FmcStateRecord& s, RouteSlots& routes) {
  if (s.legsRouteShown != 1 && s.legsRouteShown != 2) return;
  const RouteRecord& route = NumberedRoute(routes, s.legsRouteShown);
  int32_t& step = s.legsStep[s.legsRouteShown - 1];
  if (step < 1 || step > route.legCount) step = 1;
  const RouteLeg* leg = FindLeg(route.legs, static_cast<int16_t>(step));
  if (s.efisModeCapt == 6 && leg != nullptr && leg->discontinuity != 0) ++step;
}

// Direct-to work, ABEAM PTS and RTE COPY on LEGS live only inside a modification.
void EndModificationOffers(FmcStateRecord& s, RouteSlots& routes) {
  if (IsModifiedState(s.activeRouteState)) return;
  RouteRecord& directTo = routes[ROUTE_DIRECT_TO_WORK];
  if (RouteHasLegs(directTo)) ClearRoute(directTo);
  s.abeamPointsMade = 0;
  s.routeCopyDone = 0;
  s.directToPrompts = 0;
}

// "COMPLETE" stays on RTE page 1 of the copied route while it is flown; any
// other page or route offers RTE COPY again.
void EndRteCopyMark(FmcStateRecord& s, int32_t page) {
  const int32_t n = s.rteCopyComplete;
  if (n != 1 && n != 2) return;
  const bool stays = IsRouteActive(s, n) && s.rteRouteShown == n && page == PAGE_RTE && s.rtePage == 1;
  if (!stays) s.rteCopyComplete = 0;
}

// Only leg 1 of a route may carry the active mark.
void ClearActiveMarksAfterLegOne(RouteRecord& route) {
  RouteLeg* leg = FirstLeg(route.legs);
  if (leg == nullptr) return;
  for (leg = leg->next; leg != nullptr; leg = leg->next) leg->activeFlag = 0;
}

}  // namespace

void UpdateLegsPageState(FmcStateRecord& s, RouteSlots& routes, int32_t pageShown) {
  TidyHoldAtEntry(s, routes, pageShown);
  KeepLegsPageInRange(s, routes);
  KeepLegsStepValid(s, routes);
  EndModificationOffers(s, routes);
  EndRteCopyMark(s, pageShown);
  ClearActiveMarksAfterLegOne(routes[ROUTE_RTE1]);
  ClearActiveMarksAfterLegOne(routes[ROUTE_RTE2]);
}
