/*
 * Holds the guidance state's descent target and the performance record's published fix and
 * altitude in step. Choosing or dropping a target rewrites both. The target carries a leg pointer
 * together with the leg's name and position, so when the flown route moves to a copied record the
 * pointer can be found again by that identity, and otherwise the target goes.
 */
#include "fmcore/guidance/descent_target_choice.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr int32_t kNoAltitude = -9999;

RouteLeg* SameLegIn(const RouteRecord& route, const DescentTarget& target) {
  int32_t seen = 0;
  // The count ends the walk even if the next links form a loop.
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && seen <= MAX_ROUTE_LEGS; leg = leg->next, ++seen)
    if (std::strncmp(leg->name, target.name, sizeof leg->name) == 0 && leg->lat == target.lat &&
        leg->lon == target.lon && leg->discontinuity == 0)
      return leg;
  return nullptr;
}

void Publish(const DescentTarget& target, PerfRecord& p) {
  if (!target.Set()) {
    p.descentConstraintFix[0] = '\0';
    p.descentConstraintAltitude = kNoAltitude;
    return;
  }
  std::snprintf(p.descentConstraintFix, sizeof p.descentConstraintFix, "%.7s", target.leg->name);
  p.descentConstraintAltitude = target.altitude;
}

}  // namespace

void ChooseDescentTarget(GuidanceState& g, PerfRecord& p, RouteLeg& leg, int32_t altitude,
                       DescentTargetKind kind) {
  DescentTarget& target = g.descentTarget;
  // Resetting first keeps anything of the previous target from surviving into the new one.
  target = DescentTarget{};
  target.leg = &leg;
  std::memcpy(target.name, leg.name, sizeof target.name);
  target.lat = leg.lat;
  target.lon = leg.lon;
  target.altitude = altitude;
  target.kind = kind;
  target.pathOwed = kind == DescentTargetKind::kMissed ? 1 : 0;
  Publish(g.descentTarget, p);
}

void DropDescentTarget(GuidanceState& g, PerfRecord& p) {
  g.descentTarget = DescentTarget{};
  Publish(g.descentTarget, p);
}

void KeepDescentTargetOnRoute(GuidanceState& g, PerfRecord& p, const RouteRecord* route, FlownRecord record) {
  DescentTarget& target = g.descentTarget;
  if (!target.Set()) return;
  if (route != nullptr && record == FlownRecord::kSame && IsLiveLeg(*route, target.leg)) return;
  // With kOther, or without a route, the result stays null and the target is dropped.
  RouteLeg* same = route != nullptr && record == FlownRecord::kCopy ? SameLegIn(*route, target) : nullptr;
  if (same == nullptr) return DropDescentTarget(g, p);
  // Only the pointer changes: name and altitude stay the same, so nothing is published again.
  target.leg = same;
}

RouteLeg* OwedDescentTarget(const GuidanceState& g) {
  return g.descentTarget.pathOwed != 0 ? g.descentTarget.leg : nullptr;
}
