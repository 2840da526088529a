/*
 * Walks a route's leg list from its first leg and counts the legs flagged as holds, passing over
 * discontinuities even when they are flagged. The same count leads from a hold's number to its leg
 * and from a leg to the holds reached by then.
 */
#include "fmcore/route/holds/hold_queries.h"

#include "fmcore/nav/leg_list.h"
#include "fmcore/route/route_key_actions.h"

namespace {

bool IsHoldLeg(const RouteLeg& leg) { return leg.isHold != 0 && leg.discontinuity == 0; }

}  // namespace

int32_t CountHolds(const RouteRecord& route) {
  int32_t count = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (IsHoldLeg(*leg)) ++count;
  return count;
}

RouteLeg* FindHold(const RouteRecord& route, int32_t n) {
  if (n < 1) return nullptr;
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (IsHoldLeg(*leg) && --n == 0) return leg;
  return nullptr;
}

// The leg itself need not be a hold: with holds at legs 3 and 6, leg 4 gives 1 and leg 2 gives 0.
int32_t HoldIndexOfLeg(const RouteRecord& route, int32_t legNumber) {
  int32_t count = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (IsHoldLeg(*leg)) ++count;
    if (leg->legNumber == legNumber) return count;
  }
  return 0;
}

RouteLeg* ShownHold(const RouteRecord& route, int32_t holdShown) {
  return FindHold(route, holdShown < 1 ? 1 : holdShown);
}
