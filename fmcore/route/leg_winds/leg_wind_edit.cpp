/*
 * Binds a LEGS WIND entry to the flown route and its shown leg, and puts a leg's winds in order
 * after an edit. The route pointer stays good across StartModification, which copies the route
 * into the backup and leaves the edits to the route itself.
 */
#include "fmcore/route/leg_winds/leg_wind_edit.h"

#include <algorithm>
#include <iterator>

#include "common/fmc/fmc_constants.h"
#include "fmcore/route/leg_editing/leg_wind_propagation.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"

namespace {
constexpr int32_t kMaxWinds = 4;
}

LegWindEdit::LegWindEdit(FmcModule& module)
    : m(module),
      sp{module.Scratchpad, module.savedScratchpad, &module.scratchpadLength, &module.fmcState},
      route(NumberedActiveRoute(module)),
      leg(ShownWindLeg(module.routes, module.fmcState)) {}

void LegWindEdit::StartModification() const {
  if (route != nullptr) StartRouteModification(*route, m.Route(ROUTE_MOD_BACKUP), m.fmcState);
}

void SortLegWinds(RouteLeg& leg) {
  std::stable_sort(std::begin(leg.winds), std::end(leg.winds),
                   [](const LegWind& a, const LegWind& b) { return CompareWindAltitude(a, b) < 0; });
  // The clamp keeps the loop inside the four slots when windCount is negative or above four.
  for (int32_t i = std::clamp<int32_t>(leg.windCount, 0, kMaxWinds); i < kMaxWinds; ++i)
    leg.winds[i].altitude = WIND_ALTITUDE_NONE;
}

