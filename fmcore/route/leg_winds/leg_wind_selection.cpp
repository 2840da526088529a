/*
 * Turns the stored windLegNumber into a leg of the flown route, and sets that number from an RTE
 * DATA line or by stepping. The number is looked up afresh at each use, so one left over from a
 * longer route gives null instead of a stale leg. Both ways of setting it take only a leg that
 * exists and is no discontinuity.
 */
#include <cstdint>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

RouteRecord* FlownRoute(RouteRecord& rte1, RouteRecord& rte2, const FmcStateRecord& s) {
  const int32_t n = RouteOfState(s.activeRouteState);
  if (n == 0) return nullptr;
  return n == 2 ? &rte2 : &rte1;
}

// Leg n of the route when n is within its legCount.
RouteLeg* LegOf(const RouteRecord& route, int32_t n) {
  // The range test comes first so that a large number is not cut to 16 bits and taken for another
  // leg.
  if (n < 1 || n > route.legCount) return nullptr;
  return FindLeg(route.legs, static_cast<int16_t>(n));
}

}  // namespace

RouteLeg* ShownWindLeg(RouteSlots& routes, const FmcStateRecord& state) {
  RouteRecord* route = NumberedActiveRoute(routes, state.activeRouteState);
  return route == nullptr ? nullptr : LegOf(*route, state.windLegNumber);
}

const RouteLeg* ShownWindLeg(const RouteSlots& routes, const FmcStateRecord& state) {
  const RouteRecord* route = NumberedActiveRoute(routes, state.activeRouteState);
  return route == nullptr ? nullptr : LegOf(*route, state.windLegNumber);
}

EntryResult SelectLegForWind(FmcModule& m, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  const RouteRecord* route = NumberedActiveRoute(m);
  if (route == nullptr || row < 1 || row > 5) return EntryResult::Stay();
  // Five legs a page, with a page below 1 read as the first: page 3, row 2 is leg 12.
  const int32_t n = (s.legsPage < 1 ? 0 : s.legsPage - 1) * 5 + row;
  const RouteLeg* leg = LegOf(*route, n);
  if (leg == nullptr || leg->discontinuity != 0) return EntryResult::Stay();
  s.windLegNumber = n;
  return EntryResult::Show(PAGE_LEG_WIND);
}

void StepSelectedLeg(RouteRecord& rte1, RouteRecord& rte2, FmcStateRecord& fmc, int32_t direction) {
  const RouteRecord* route = FlownRoute(rte1, rte2, fmc);
  if (route == nullptr || route->legCount < 1) return;
  const int32_t last = route->legCount;
  int32_t n = fmc.windLegNumber;
  // Each step wraps at the ends; a discontinuity is passed over. A route of
  // nothing but discontinuities leaves the leg as it was.
  for (int32_t tries = 0; tries < last; ++tries) {
    // Direction 0 steps forward, any other value back; in a route of 5 legs a left-over number
    // such as 9 goes to 1 or to 5.
    if (direction == 0) n = (n < 1 || n >= last) ? 1 : n + 1;
    else n = (n <= 1 || n > last) ? last : n - 1;
    const RouteLeg* leg = LegOf(*route, n);
    if (leg != nullptr && leg->discontinuity == 0) {
      fmc.windLegNumber = n;
      return;
    }
  }
}
