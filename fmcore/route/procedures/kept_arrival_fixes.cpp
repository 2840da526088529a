#include "fmcore/route/procedures/kept_arrival_fixes.h"

#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/procedure_splices.h"

namespace {

bool Unflagged(const RouteLeg& leg, int32_t kind) { return leg.legKind == kind && leg.discontinuity == 0; }

// The legs each part's removal takes out (as RemoveStarLegs,
// RemoveStarRunwayTransition and RemoveApproachLegs take them).
bool InParts(const RouteLeg& leg, int32_t parts) {
  if ((parts & ARRIVAL_STAR) != 0 &&
      (leg.legKind == LEG_STAR || leg.legKind == LEG_STAR_RUNWAY || Unflagged(leg, LEG_STAR_SECOND)))
    return true;
  if ((parts & ARRIVAL_STAR_RUNWAY) != 0 && Unflagged(leg, LEG_STAR_RUNWAY)) return true;
  return (parts & ARRIVAL_APPROACH) != 0 &&
         (leg.legKind == LEG_APPROACH || Unflagged(leg, LEG_APPROACH_SECOND) || Unflagged(leg, LEG_RUNWAY) ||
          Unflagged(leg, LEG_PLACEHOLDER));
}

// A leg that opens a STAR, an approach or a transition of them: one that a
// join at a matching fix puts in place of the route's own leg.
bool OpensAnArrival(const RouteLeg& leg) {
  return leg.legKind == LEG_STAR || leg.legKind == LEG_STAR_SECOND || leg.legKind == LEG_APPROACH ||
         leg.legKind == LEG_APPROACH_SECOND;
}

}  // namespace

KeptArrivalFixes::KeptArrivalFixes(RouteRecord& route, int32_t parts, bool activeRoute) : route_(route) {
  RouteLeg* first = FirstLeg(route.legs);
  if (first == nullptr) return;
  if (activeRoute && first->discontinuity == 0 && InParts(*first, parts)) kept_[count_++] = {first, false};
  for (RouteLeg* leg = first->next; leg != nullptr && count_ < kMaxKept; leg = leg->next) {
    const RouteLeg& before = *leg->prev;
    // Joined without a discontinuity to a leg that stays: the arrival joined the
    // legs before it here.
    if (leg->discontinuity == 0 && InParts(*leg, parts) && OpensAnArrival(*leg) && before.discontinuity == 0 &&
        !InParts(before, parts))
      kept_[count_++] = {leg, false};
  }
  // Each found by the kinds the legs had, then made route waypoints.
  for (int i = 0; i < count_; ++i) {
    RouteLeg& fix = *kept_[i].leg;
    kept_[i].gapAfter = fix.next != nullptr && InParts(*fix.next, parts);
    fix.legKind = LEG_WAYPOINT;
    std::memset(fix.via, 0, sizeof fix.via);
  }
}

void KeptArrivalFixes::CloseAfterKeptFixes() {
  for (int i = 0; i < count_; ++i) {
    if (!kept_[i].gapAfter) continue;
    RouteLeg& fix = *kept_[i].leg;
    if (fix.next != nullptr && fix.next->discontinuity != 0) continue;
    if (!RouteLegsFit(route_.legCount + 1)) return;
    RouteLeg* disco = fix.next != nullptr ? InsertTempDiscontinuity(route_, fix.next->legNumber)
                                          : AppendLeg(route_, fix.lat, fix.lon, 0.0f, "temp");
    if (disco != nullptr) disco->discontinuity = 1;
  }
  RenumberRouteLegs(route_);
}
