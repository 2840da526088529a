/*
 * Picks the leg a descent is planned down to and tells whether a leg lies beyond a gap in the
 * route. The searches follow the legs' links, and the forward walks are capped by MAX_ROUTE_LEGS,
 * so a broken list cannot hold them forever.
 */
#include "fmcore/guidance/descent_level_off.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/descent_path_schedule.h"
#include "fmcore/nav/leg_list.h"

namespace {

// A fix the aircraft must cross at or below an altitude: an AT, an AT OR BELOW
// or a window (its top). An AT OR ABOVE asks for no descent.
bool HasCeiling(const RouteLeg& leg) {
  return !AltitudeIsPredicted(leg.constraintFlags) && leg.isHold == 0 &&
         (leg.altitudeKind == ALT_AT || leg.altitudeKind == ALT_BELOW || leg.altitudeKind == ALT_WINDOW);
}

}  // namespace

RouteLeg* NextDescentLevelOff(RouteLeg* from, double below) {
  RouteLeg* lastConstrained = nullptr;
  int32_t n = 0;
  for (RouteLeg* leg = from; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    // Tested before the leg's own constraint, because a leg carrying the flag already lies beyond
    // the gap.
    if (leg->discontinuity != 0)
      return lastConstrained != nullptr && lastConstrained->altitude < below ? lastConstrained : nullptr;
    // With `below` at 10000, an AT 12000 is only remembered while an AT 8000 ends the search.
    if (!AltitudeIsPredicted(leg->constraintFlags) && leg->altitudeKind == ALT_AT && leg->altitude < below) return leg;
    if (HasCeiling(*leg)) lastConstrained = leg;
  }
  // Without a gap, a remembered ceiling is not used.
  return nullptr;
}

RouteLeg* EndOfDescentLeg(RouteRecord& route) {
  RouteLeg* last = FirstLeg(route.legs);
  for (int32_t n = 0; last != nullptr && last->next != nullptr && last->next->discontinuity == 0 && n <= MAX_ROUTE_LEGS;
       ++n)
    last = last->next;
  // Only the first leg can still carry the flag here, and then nothing is planned.
  if (last != nullptr && last->discontinuity != 0) return nullptr;
  for (RouteLeg* leg = last; leg != nullptr; leg = leg->prev)
    if (descent_path::IsRunwayLeg(*leg)) return leg;
  for (RouteLeg* leg = last; leg != nullptr; leg = leg->prev)
    if (!AltitudeIsPredicted(leg->constraintFlags)) return leg;
  return nullptr;
}

bool BehindDiscontinuity(const RouteLeg* from, const RouteLeg* leg) {
  int32_t n = 0;
  bool gap = false;
  for (const RouteLeg* l = from; l != nullptr && n <= MAX_ROUTE_LEGS; l = l->next, ++n) {
    if (l == leg) return gap;
    gap = gap || l->discontinuity != 0;
  }
  // A leg not found from here on counts as not behind a gap.
  return false;
}
