// VNAV climb: the top of climb, the altitude constraint the climb levels at
// (with the CLB delete request), the pitch and thrust sub-modes and the climb
// target speed with its configuration limits.
#include "fmcore/guidance/vnav_climb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_constraint_ahead.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_top_of_descent.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr int32_t kLevelBandFt = 20;
constexpr int32_t kNoConstraintAltitude = -9999;
constexpr int32_t kDeleteOneConstraint = 2;
constexpr int32_t kV2Unusable = 100;  // a V2 of this or less is no takeoff speed
constexpr int32_t kSpeedWithoutV2 = 170;

bool IsSidLeg(const RouteLeg& leg) { return leg.legKind == LEG_SID || leg.legKind == LEG_SID_RUNWAY; }

void TakeSpeedCap(PerfRecord& p, const RouteLeg& leg) {
  if (SpeedIsPredicted(leg.constraintFlags) || leg.speed <= 0.0f || p.climbSpeedCapActive != 0) return;
  p.climbSpeedCap = static_cast<int32_t>(leg.speed);
  p.climbSpeedCapActive = 1;
}

// A constraint the climb levels at: AT, BELOW or WINDOW (ABOVE is climbed through).
bool LevelsAt(const RouteLeg& leg) {
  return !AltitudeIsPredicted(leg.constraintFlags) && leg.altitudeKind != ALT_ABOVE;
}

// A fix at `d` nm lies in the descent when the published top of descent comes
// before it (the predictions publish none as 0; one already behind the aircraft
// is negative). A climb slower than planned, or one whose distance to the
// cruise level outruns the route, reaches no further than that: the
// constraints beyond are the descent's, never a level-off of the climb.
bool PastTopOfDescent(const PerfRecord& p, double d) {
  return p.todDistance != 0.0f && d >= static_cast<double>(p.todDistance);
}

// A fix at `d` nm lies within the climb when the climb from here, as this
// tick measures it, ends past it, or when the plan published does: its T/C
// lies past every cap it levels at. The two differ where the climb is
// measured otherwise (leg 1's wind against the plan's; a speed still being
// gained): a cap the plan levels at is then never climbed through, with no
// descent planned back down to it.
bool WithinClimb(const PerfRecord& p, double d, double climbDistance) {
  return d < climbDistance || d < static_cast<double>(p.tocDistance);
}

// The fly-by fix being turned at keeps its altitude constraint until abeam, as
// its speed: sequenced where the turn begins, it is still ahead. The VNAV CLB
// delete request takes it as it takes the route's.
bool HoldPassedFixConstraint(VnavTick& t) {
  GuidanceState& g = t.g;
  RouteLeg& passed = g.turnedFix;
  if (!LevelsAt(passed) || !PassedFixAheadOfAbeam(g)) return false;
  if (t.perf.climbConstraintAction >= 1 && g.turnedFixConstraintAltitude < t.autoflight.selectedAltitude) {
    DeleteLegConstraint(passed);
    if (g.passedLeg.legNumber != 0) DeleteLegConstraint(g.passedLeg);
    if (t.perf.climbConstraintAction == kDeleteOneConstraint) t.perf.climbConstraintAction = 0;
    return false;
  }
  return true;
}

// The first constraint within the climb (AT, BELOW or WINDOW) becomes the
// level-off target; ABOVE constraints are climbed through.
void FindClimbTarget(VnavTick& t, double climbDistance) {
  PerfRecord& p = t.perf;
  GuidanceOutputs& out = t.out;
  const double mcp = t.autoflight.selectedAltitude;
  p.climbSpeedCapActive = 0;
  if (HoldPassedFixConstraint(t)) {
    const RouteLeg& passed = t.g.turnedFix;
    TakeSpeedCap(p, passed);
    out.vnavTargetAltitude = t.g.turnedFixConstraintAltitude;
    std::snprintf(p.climbConstraintFix, sizeof p.climbConstraintFix, "%.7s", passed.name);
    p.climbConstraintAltitude = t.g.turnedFixConstraintAltitude;
    p.climbConstraintAction = 0;
    return;
  }
  const RouteLeg* target = nullptr;
  double d = t.toLeg1;
  int32_t n = 0;
  for (RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS &&
                                (WithinClimb(p, d, climbDistance) || IsSidLeg(*leg)) && !PastTopOfDescent(p, d);
       leg = leg->next, ++n) {
    const double legDistance = LegDistanceAsFlown(t.route, *leg);
    if (!AltitudeIsPredicted(leg->constraintFlags) && p.climbConstraintAction >= 1 && leg->altitude < mcp) {
      DeleteLegConstraint(*leg);
      if (p.climbConstraintAction == kDeleteOneConstraint) p.climbConstraintAction = 0;
    }
    // A speed alone is climbed through as an AT OR ABOVE is: a limit at its fix.
    TakeSpeedCap(p, *leg);
    if (!AltitudeIsPredicted(leg->constraintFlags)) {
      if (LevelsAt(*leg)) {
        target = leg;
        break;
      }
    }
    d += legDistance;
  }
  if (target != nullptr) {
    out.vnavTargetAltitude = target->altitude;
    std::snprintf(p.climbConstraintFix, sizeof p.climbConstraintFix, "%.7s", target->name);
    p.climbConstraintAltitude = target->altitude;
  } else {
    // With no level-off ahead the speed constraints of the AT OR ABOVE fixes
    // climbed through still hold: they are limits whatever follows them.
    p.climbConstraintAltitude = kNoConstraintAltitude;
    p.climbConstraintFix[0] = '\0';
  }
  p.climbConstraintAction = 0;
}

int32_t ClimbTargetSpeedWord(const VnavTick& t, double climbDistance) {
  const PerfRecord& p = t.perf;
  const GuidanceState& g = t.g;
  const RouteRecord& route = t.route;
  const double altitude = g.altitude;
  int32_t target = 0;
  const double accelerationAltitude = static_cast<double>(route.originRunway.elevation) + p.accelHeight;
  if (t.fmcState.onGround != 0 || altitude < accelerationAltitude) {
    target = p.v2 <= kV2Unusable ? kSpeedWithoutV2 : p.v2 + 15;
  } else if (p.climbRestrictionAltitude > 0 && p.climbRestrictionSpeed > 0 && p.climbRestrictionAltitude > altitude) {
    target = p.climbRestrictionSpeed;
  } else if (p.climbTransitionAltitude > 0 && p.climbTransitionSpeed > 0 && p.climbTransitionAltitude > altitude) {
    target = p.climbTransitionSpeed;
  } else {
    // Before the air data have a speed the switch cannot be judged: climb CAS.
    const AirDataRecord* air = t.systems.airData;
    const double cas = air != nullptr ? air->calibratedAirspeed : 0.0;
    const bool machNow = cas > 0.0 && p.climbMach > 0.0f && p.climbMach <= p.climbCas * g.mach / cas;
    target = machNow ? PathSpeedWord(p.climbMach) : p.climbCas;
  }
  if (p.climbSpeedCapActive != 0) target = std::min(target, p.climbSpeedCap);
  // A speed constraint past the climb's walk (beyond the top of climb, or past
  // the level-off fix) is slowed for in time.
  target = SlowForSpeedConstraintsAhead(t, target, climbDistance, SlowDownFrom::kFasterOfTargetAndFlown,
                                        SlowDownEnds::kWhereTheTurnBegins);
  if (g.gearHandle > 10.0) target = std::min(target, 265);
  if (g.flapHandle > 3958.0) target = std::min(target, 205);
  else if (g.flapHandle > 1648.0) target = std::min(target, 225);
  else if (g.flapHandle > 10.0) target = std::min(target, 245);
  return target;
}

}  // namespace

void FlyVnavClimb(VnavTick& t) {
  PerfRecord& p = t.perf;
  GuidanceOutputs& out = t.out;
  const double altitude = t.g.altitude;
  if (TakeDescentDeleteRequest(p, t.fmcState, t.g)) return;

  if (p.cruiseAltitude <= altitude + kLevelBandFt) {
    t.fmcState.vnavPhase = VNAV_CRUISE;
    t.fmcState.vnavPageShown = VNAV_CRUISE;
    out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
    out.autothrottleSubmode = AT_SUBMODE_SPD;
    p.climbConstraintFix[0] = '\0';
    p.climbConstraintAltitude = kNoConstraintAltitude;
    return;
  }
  // A climb slower than predicted (heavy in hot air, it accelerates level
  // past a speed constraint's fix) may meet the T/D short of the cruise
  // level: the descent starts there all the same, from below its path,
  // rather than climbing on past the T/D and starting down far above it.
  const TopOfDescent td = FindTopOfDescent(t, p.cruiseAltitude);
  if (ClimbMeetsTopOfDescent(t, td)) {
    TakeDescentTarget(t, td);
    BeginDescentAtTopOfDescent(t, td);
    // The cruise asks for the MCP altitude to be set down before its T/D.
    // Here the MCP still holds the level climbed to, above the aircraft: the
    // descent would count it as its level-off and keep the autothrottle on
    // speed, pushing thrust against the speedbrake. The same message asks
    // for it now.
    RemindToResetMcpAltitude(t, altitude - kLevelBandFt);
    p.climbConstraintFix[0] = '\0';
    p.climbConstraintAltitude = kNoConstraintAltitude;
    return;
  }

  // With no cruise left at the cruise level, an AT OR BELOW ahead that the
  // descent would come back down to is the climb's ceiling (the predictions
  // plan under it).
  const int32_t top = t.g.climbCeiling != 0 ? std::min(t.g.climbCeiling, p.cruiseAltitude) : p.cruiseAltitude;
  out.vnavTargetAltitude = top;
  double distance = 0.0, time = 0.0, fuel = 0.0;
  IntegrateClimb(p, p.grossWeight, altitude, top, &distance, &time, &fuel, &t.systems, &t.leg1, &t.route);
  FindClimbTarget(t, distance);

  if (altitude >= out.vnavTargetAltitude - kLevelBandFt) {
    out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
    out.autothrottleSubmode = AT_SUBMODE_SPD;
  } else {
    out.vnavPhaseCode = VNAV_CODE_CLIMB;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
    out.autothrottleSubmode = AT_SUBMODE_N1;
  }

  if (p.climbTransitionAltitude < altitude) p.climbTransitionAltitude = -1;
  if (p.climbRestrictionAltitude < altitude) {
    p.climbRestrictionAltitude = 0;
    p.climbRestrictionSpeed = 0;
  }
  out.vnavTargetSpeed = ClimbTargetSpeedWord(t, distance);
  out.commandedSpeed = out.vnavTargetSpeed;
}
