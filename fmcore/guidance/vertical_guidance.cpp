// The vertical step of the guidance cycle, split by VNAV phase. Each phase
// reads the aircraft as the tick saw it and writes the tick's VNAV outputs, the
// ACT performance record's targets and the crew messages.
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/vnav_climb.h"
#include "fmcore/guidance/vnav_cruise.h"
#include "fmcore/guidance/vnav_descent.h"
#include "fmcore/guidance/vnav_hold.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_speed_schedules.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr int32_t kCostIndexUnset = 10000;

bool VnavDataComplete(const PerfRecord& p, const RouteRecord* route) {
  return route != nullptr && p.grossWeight != 0.0f && p.costIndex != kCostIndexUnset && p.cruiseAltitude != 0 &&
         route->destination[0] != '\0';
}

// The violated descent constraint the predictions remember is a leg of the
// route they last ran on: it is let go when another route is flown or when the
// leg has left the route (sequenced or deleted). Only addresses are compared:
// a leg that left may be freed.
void ForgetStaleDescentConstraint(GuidanceState& g, const RouteRecord* route) {
  if (g.descentConstraintLeg != nullptr &&
      (route == nullptr || route != g.previousFlownRoute || !IsLiveLeg(*route, g.descentConstraintLeg)))
    g.descentConstraintLeg = nullptr;
  g.previousFlownRoute = route;
}

}  // namespace

void FlyVerticalGuidance(const VnavParts& parts, RouteRecord* route, GuidanceOutputs& out) {
  GuidanceState& g = parts.g;
  FmcStateRecord& fmcState = parts.fmcState;
  UpdateVnavSpeedSchedules(parts.perf);
  ForgetStaleDescentConstraint(g, route);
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
  if (phase < VNAV_DESCENT) {
    g.alongPathOffset = 0.0f;
    g.carriedPathOffset = 0.0f;
    g.leg1MeasuredAbeam = 0;
    g.leg1RollInReading = 0;
    g.alongPathRead = kAlongPathReset;
    g.previousLeg1Name[0] = '\0';
    g.belowPathUncaptured = 0;
    g.descentSpeedPassed = 0.0f;
  }
  out.todDistance = 0.0;
  RouteLeg* leg1 = route != nullptr ? FindLeg(route->legs, 1) : nullptr;
  if (phase < VNAV_CLIMB || phase > VNAV_DESCENT || leg1 == nullptr) {
    out.commandedSpeed = out.vnavTargetSpeed;
    return;
  }
  VnavTick t{parts, *route, *leg1, GreatCircleDistance(g.lat, g.lon, leg1->lat, leg1->lon), out};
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
