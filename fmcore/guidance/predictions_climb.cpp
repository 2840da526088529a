// The climb part of the route predictions: climbs to each reachable climb
// constraint with level flight up to it, the final climb and the T/C.
#include <algorithm>
#include <cmath>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/climb_ceiling.h"
#include "fmcore/guidance/climb_in_steps.h"
#include "fmcore/guidance/climb_speed_gains.h"
#include "fmcore/guidance/climb_step_memo.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/turn_cuts.h"

namespace {

constexpr double kNoFromPoint = 200.0;
constexpr int32_t kNoSpeedCap = 400;

double ClimbDistanceTo(PredictionRun& r, ClimbStepMemo& memo, double weight, double to) {
  double d = 0.0, t = 0.0, f = 0.0;
  IntegrateClimb(r.m.perfAct, weight, r.h, to, &d, &t, &f, r.m.systems, nullptr, &r.route, &memo, r.climbStart);
  return d;
}

// The climb from the present altitude to `to`, flown as far as asked.
ClimbDistanceAhead ClimbAhead(PredictionRun& r, ClimbStepMemo& memo, double weight, double to) {
  return ClimbDistanceAhead(
      ClimbInSteps(r.m.perfAct, weight, r.h, to, r.m.systems, nullptr, &r.route, &memo, r.climbStart));
}

void WritePredictions(PredictionRun& r, RouteLeg& leg) {
  SetPredictedAltitude(leg, r.h);
  SetPredictedSpeed(leg, ClimbTargetSpeed(r.m.perfAct, leg.altitude, &r.route.originRunway));
  leg.predictedTime = static_cast<float>(r.t);
  leg.predictedFuel = static_cast<float>(r.f);
}

// The last leg also gets its distance and course to the destination airport.
void AtLastLeg(PredictionRun& r, RouteLeg& leg) {
  if (leg.next != nullptr) return;
  DistanceAndCourse(leg.lat, leg.lon, r.route.destLat, r.route.destLon, leg.distance, leg.course);
  r.perf.destinationDistance = static_cast<float>(leg.distance + r.covered);
}

// The leg being reached on the course of the stretch to it: from the present
// position for the first, else on from the leg passed.
RouteLeg StretchToCur(const PredictionRun& r) {
  return r.lastPassed == nullptr ? InboundLeg(*r.cur, r.lat, r.lon) : StretchTo(*r.cur);
}

// Moves on to the leg after cur, the stretch measured along the turns.
void Pass(PredictionRun& r) {
  r.covered += r.segment;
  r.lastPassed = r.cur;
  r.segment = r.m.guidance.turnCuts.Flown(*r.cur);
  r.cur = r.cur->next;
}

void FlyClimbSegment(PredictionRun& r, double end, double t, double f) {
  r.f -= f;
  r.t += t;
  r.h = std::trunc(end);
  WritePredictions(r, *r.cur);
  AtLastLeg(r, *r.cur);
  Pass(r);
}

// Level flight at the present altitude over a distance to a leg. A leg with
// an altitude constraint of its own is flown at that level too: its
// constraint's altitude is not where its speed and fuel flow are read.
void FlyLevel(PredictionRun& r, RouteLeg& leg, double distance) {
  SetPredictedAltitude(leg, r.h);
  SetPredictedSpeed(leg, ClimbTargetSpeed(r.m.perfAct, r.h, &r.route.originRunway));
  const double tas = leg.speed >= 1.0f ? IsaCasToTas(leg.speed, r.h) : IsaMachToTas(leg.speed, r.h);
  if (tas > 0.0) {
    r.t += distance / tas;
    r.f -= distance / tas * LevelFuelFlow(r, tas, r.h, r.W());
  }
  leg.predictedTime = static_cast<float>(r.t);
  leg.predictedFuel = static_cast<float>(r.f);
  AtLastLeg(r, leg);
}

// Climbs to constraint c, then flies level to it and past it.
void ClimbToConstraint(PredictionRun& r, ClimbStepMemo& memo, RouteLeg* c) {
  const double dc = ClimbDistanceTo(r, memo, r.W(), c->altitude);
  double climbed = 0.0;
  int32_t legs = 0;
  while (r.cur != nullptr && r.cur != c && dc > climbed + r.segment && legs++ <= MAX_ROUTE_LEGS) {
    double end = r.h, t = 0.0, f = 0.0;
    const RouteLeg stretch = StretchToCur(r);
    IntegrateClimbDistance(r.m.perfAct, r.W(), r.h, r.segment, &end, &t, &f, r.m.systems, &stretch, &r.route,
                           &r.climbMemos->distances, r.climbStart);
    climbed += r.segment;
    FlyClimbSegment(r, end, t, f);
  }
  if (r.cur == nullptr) return;
  const double rest = std::max(0.0, std::min(dc - climbed, r.segment));
  double end = r.h, t = 0.0, f = 0.0;
  const RouteLeg stretch = StretchToCur(r);
  IntegrateClimbDistance(r.m.perfAct, r.W(), r.h, rest, &end, &t, &f, r.m.systems, &stretch, &r.route,
                           &r.climbMemos->distances, r.climbStart);
  r.t += t;
  r.f -= f;
  r.h = c->altitude;
  double level = r.segment - rest;
  legs = 0;
  while (r.cur != nullptr && legs++ <= MAX_ROUTE_LEGS) {
    RouteLeg* leg = r.cur;
    FlyLevel(r, *leg, level);
    Pass(r);
    if (leg == c) break;
    level = r.segment;
  }
}

}  // namespace

void PredictClimb(PredictionRun& r) {
  PerfRecord& p = r.perf;
  // The climb is measured along the turns as LNAV flies it, as the cruise,
  // the descent and VNAV measure the route: each leg reached where its turn
  // passes it, and the T/C as far along.
  const TurnCuts& cuts = r.m.guidance.turnCuts;
  r.segment = std::max(0.0, r.segment - cuts.InboundCutAt(r.cur));
  // The constraint searches ask only whether each leg lies within the climb
  // to the cruise altitude: the climb is flown as far as they need, and all of
  // it only for the final climb.
  // Every constraint's check climbs afresh from its altitude at its weight:
  // the steps they share are worked out once, and kept for the run's passes.
  ClimbStepMemo& memo = r.climbMemos->Steps(r.m.systems, &r.route);
  // A speed being gained as the predictions run (past a cap's fix, at the end
  // of the speed restriction, a new climb speed) is gained from the speed flown.
  if (r.m.systems != nullptr)
    r.climbStart =
        ClimbStartSpeedOf(p, r.h, r.m.guidance.mach, r.m.systems->commandedSpeed, &r.route);
  ClimbDistanceAhead toCruise = ClimbAhead(r, memo, p.grossWeight, r.level);
  // Planned under a ceiling, the climb runs on to the ceiling's fix: a lower
  // cap before it is levelled at on the way, whenever the level is reached.
  const RouteLeg* ceilingFix = CeilingFixAhead(p, *r.leg1, r.level);
  const ClimbSearchParts search{r.m.perfAct, r.m.guidance, r.m.systems, ScratchpadLineOf(r.m),
                                &r.climbMemos->distances, ceilingFix, r.level};
  RouteLeg* c = FindClimbConstraint(search, r.leg1, &r.route, static_cast<float>(r.segment), static_cast<int32_t>(r.h),
                                    toCruise, 1);
  for (int32_t n = 0; c != nullptr && r.cur != nullptr && n <= MAX_ROUTE_LEGS; ++n) {
    const bool capped = p.climbSpeedCapActive != 0;
    ClimbToConstraint(r, memo, c);
    // The cap the climb to c was flown at ends there (the next search sets the
    // next one): the climb on gains its schedule's speed from the cap's.
    if (capped) r.climbStart = ClimbStartSpeed{true, r.h, ClimbTargetSpeed(p, r.h, &r.route.originRunway)};
    toCruise = ClimbAhead(r, memo, r.W(), r.level);
    c = r.cur != nullptr ? FindClimbConstraint(search, r.cur, &r.route, static_cast<float>(r.segment),
                                               static_cast<int32_t>(r.h), toCruise, 0)
                         : nullptr;
  }
  const double dc = toCruise.Distance();
  // Final climb to the cruise altitude, leg by leg; while a speed cap holds,
  // on to the fix that ends it or to the cruise altitude, whichever comes
  // first: the climb after the fix gains the speed the cap held back.
  double climbed = 0.0;
  for (int32_t n = 0; r.cur != nullptr && (dc > climbed + r.segment || p.climbSpeedCapActive != 0) &&
                      n <= MAX_ROUTE_LEGS;
       ++n) {
    double end = r.h, t = 0.0, f = 0.0;
    const RouteLeg stretch = StretchToCur(r);
    IntegrateClimbDistance(r.m.perfAct, r.W(), r.h, r.segment, &end, &t, &f, r.m.systems, &stretch, &r.route,
                           &r.climbMemos->distances, r.climbStart);
    if (end >= r.level) break;
    const bool capEnds = !SpeedIsPredicted(r.cur->constraintFlags) && p.climbSpeedCapActive != 0;
    const double capped = ClimbTargetSpeed(p, end, &r.route.originRunway);
    if (capEnds) {
      p.climbSpeedCapActive = 0;
      p.climbSpeedCap = kNoSpeedCap;
    }
    climbed += r.segment;
    FlyClimbSegment(r, end, t, f);
    // Past the fix the climb gains its schedule's speed from the cap's.
    if (capEnds) r.climbStart = ClimbStartSpeed{true, r.h, capped};
  }
  r.climbPassedEveryLeg = r.cur == nullptr;
  // T/C.
  double rest = 0.0, t = 0.0, f = 0.0;
  IntegrateClimb(r.m.perfAct, r.W(), r.h, r.level, &rest, &t, &f, r.m.systems, nullptr, &r.route, &memo,
                 r.climbStart);
  p.tocDistance = static_cast<float>(r.covered + rest);
  p.tocTime = static_cast<float>(r.t + t);
  p.tocFuel = static_cast<float>(r.f - f);
  if (r.lastPassed != nullptr) {
    // `rest` runs from where the turn at the last leg passed passes its fix.
    ProjectGreatCircle(r.lastPassed->lat, r.lastPassed->lon, std::max(rest + cuts.OutboundCutAt(r.lastPassed), 0.0),
                       geo::kAircraftAngles.ToDegrees(r.lastPassed->course), p.tocLat, p.tocLon);
  } else if (r.leg1->isHold == 0 && PointAlongTurnOntoLeg1(r.m.guidance, r.route, *r.leg1, r.m.autoflight, rest,
                                                          p.tocLat, p.tocLon)) {
    // On the turn onto leg 1 still flown: on the way LNAV flies.
  } else if (r.route.fromLat != kNoFromPoint) {
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(r.leg1->lat, r.leg1->lon, r.route.fromLat, r.route.fromLon, d, course);
    ProjectGreatCircle(r.leg1->lat, r.leg1->lon, r.d1 - rest, geo::kAircraftAngles.ToDegrees(course), p.tocLat,
                       p.tocLon);
  } else {
    // No FROM point: along the way from the present position to leg 1.
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(r.lat, r.lon, r.leg1->lat, r.leg1->lon, d, course);
    ProjectGreatCircle(r.lat, r.lon, rest, geo::kAircraftAngles.ToDegrees(course), p.tocLat, p.tocLon);
  }
  r.t = p.tocTime;
  r.f = p.tocFuel;
  r.h = r.level;
}
