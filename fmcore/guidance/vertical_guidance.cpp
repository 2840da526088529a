// The vertical step of the guidance cycle, split by VNAV phase. Each phase
// reads the aircraft as the tick saw it and writes the tick's VNAV outputs, the
// ACT performance record's targets and the crew messages.
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/guidance/offset_flown_leg1.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/vnav_climb.h"
#include "fmcore/guidance/vnav_cruise.h"
#include "fmcore/guidance/vnav_descent.h"
#include "fmcore/guidance/vnav_hold.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_route_out.h"
#include "fmcore/guidance/vnav_speed_schedules.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr int32_t kCostIndexUnset = 10000;

bool VnavDataComplete(const PerfRecord& p, const RouteRecord* route) {
  return route != nullptr && p.grossWeight != 0.0f && p.costIndex != kCostIndexUnset && p.cruiseAltitude != 0 &&
         route->destination[0] != '\0';
}

bool ModificationPending(int32_t routeState) {
  return routeState == RTE1_MODIFIED || routeState == RTE2_MODIFIED;
}

// The descent's target is a leg of the route flown: it is let go when another
// route is flown or when the leg has left the route (sequenced or deleted).
// Only addresses are compared: a leg that left may be freed. While a
// modification waits for EXEC its copy of the route is flown, the same leg
// found again in it (and back in the route when the modification is erased).
void ForgetStaleDescentTarget(GuidanceState& g, PerfRecord& p, const RouteRecord* route, int32_t routeState) {
  FlownRecord record = FlownRecord::kSame;
  // After ticks with no route flown the leg is looked for by its identity:
  // its address may no longer be that of a live leg.
  if (route != g.previousFlownRoute)
    record = g.previousFlownRoute == nullptr ||
                     ModificationPending(routeState) != ModificationPending(g.previousFlownState)
                 ? FlownRecord::kCopy
                 : FlownRecord::kOther;
  KeepDescentTargetOnRoute(g, p, route, record);
  g.previousFlownRoute = route;
  g.previousFlownState = routeState;
}

}  // namespace

void FlyVerticalGuidance(const VnavParts& parts, RouteRecord* route, GuidanceOutputs& out) {
  GuidanceState& g = parts.g;
  FmcStateRecord& fmcState = parts.fmcState;
  UpdateVnavSpeedSchedules(parts.perf);
  ForgetStaleDescentTarget(g, parts.perf, route, fmcState.activeRouteState);
  KeepTurnedFix(g);

  if (!VnavDataComplete(parts.perf, route)) {
    out.vnavPhaseCode = VNAV_CODE_UNAVAILABLE;
    out.pitchSubmode = PITCH_SUBMODE_NONE;
    fmcState.vnavPhase = VNAV_PHASE_NONE;
  } else if (g.firstTick == 0 && out.vnavPhaseCode == VNAV_CODE_UNAVAILABLE) {
    fmcState.vnavPhase = VNAV_CLIMB;
    fmcState.vnavPageShown = VNAV_CLIMB;
  }

  const int32_t phase = fmcState.vnavPhase;
  // No descent flown: the next one reads its path afresh and holds no speed
  // passed in one before.
  if (phase < VNAV_DESCENT) {
    g.alongPath = AlongPathMemory{};
    g.alongPathRead = kAlongPathReset;
    g.carriedPathOffset = 0.0f;
    g.pathAltitudeRead = kNoPathAltitudeRead;
    g.belowPathUncaptured = 0;
    g.levelBeforePathTop = 0;
    g.heldUnderMcp = 0;
    g.descentSpeedPassed = 0.0f;
    g.descentCeilingPassed = 0;
    g.pathTopFromCeiling = 0;
  }
  out.todDistance = 0.0;
  RouteLeg* leg1 = route != nullptr ? FindLeg(route->legs, 1) : nullptr;
  const bool flying = phase >= VNAV_CLIMB && phase <= VNAV_DESCENT;
  if (flying && route != nullptr && RouteRunsOutAhead(leg1) && g.simOnGround != 1.0) {
    HoldWithoutRouteAhead(parts, out);
    return;
  }
  EndHoldWithoutRoute(parts);
  if (!flying || leg1 == nullptr) {
    out.commandedSpeed = out.vnavTargetSpeed;
    return;
  }
  KeepOffsetFlownLeg1(g, *route, leg1);
  // On an offset leg 1 is flown to abeam its fix, and its constraints held to there.
  VnavTick t{parts, *route, *leg1, DistanceToLeg1AsFlown(*route, *leg1, g.lat, g.lon), out};
  if (phase == VNAV_DESCENT) return FlyVnavDescent(t);
  if (phase == VNAV_CLIMB) FlyVnavClimb(t);
  else FlyVnavCruise(t);
  // A hold in the climb or the cruise is flown at its holding speed too.
  if (fmcState.vnavPhase == phase) {
    const int32_t holding = HoldingSpeedLimit(t);
    out.vnavTargetSpeed = LimitToHoldingSpeed(t, out.vnavTargetSpeed, holding);
    out.commandedSpeed = LimitToHoldingSpeed(t, out.commandedSpeed, holding);
  }
}
