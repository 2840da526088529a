// Climb integrators at climb thrust: to an altitude in 500-ft steps, and over
// a distance in 15-second steps.
#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/climb_distance_memo.h"
#include "fmcore/guidance/climb_in_steps.h"
#include "fmcore/guidance/climb_step_memo.h"
#include "fmcore/guidance/distance_steps.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/segment_step.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

constexpr double kStepsPerHour = 240.0;
constexpr double kFlapsUpHeightFt = 1500.0;      // flaps out below this height over the runway
constexpr double kReducedRateHeightFt = 3000.0;  // half the rate up to this height
constexpr double kFlapsDetentHandle = 3948.0;
// Whole-foot starts and tops below this fly steps at exact altitudes.
constexpr double kExactStartFt = 1e9;

// Rate of climb (ft/min), at least the floor: a climb that thrust cannot fly
// still ends, at a large, finite distance and time.
double ClimbRate(const SegmentPoint& p, double weightLb) {
  const double r = (p.thrust - p.drag) / (weightLb * p.energyShare) * p.v * 60.0;
  return std::isfinite(r) ? std::max(r, kMinClimbRateFtMin) : kMinClimbRateFtMin;
}

// The point with the lift of the climb's own path, W cos(gamma): the climb
// gradient the excess thrust gives, sin(gamma) = (T - D) / (W E), unloads the
// wing and its induced drag.
SegmentPoint ClimbPointAt(const PerformanceModel& model, const SegmentPointParts& parts, double weightLb,
                          double extraCd) {
  SegmentPoint p = SegmentPointAtWeight(model, parts, weightLb, extraCd);
  if (!p.valid) return p;
  const double sinGamma = (p.thrust - p.drag) / (weightLb * p.energyShare);
  if (sinGamma > 0.0 && sinGamma < 1.0)
    p.drag = DragOfParts(model, parts.drag, weightLb * std::sqrt(1.0 - sinGamma * sinGamma), extraCd);
  return p;
}

}  // namespace

ClimbOverDistance::Sample::Step ClimbOverDistance::Sample::operator()(double h) const {
  Step s;
  s.climb = kMinClimbRateFtMin * 60.0 / kStepsPerHour;
  const double gaining = gains.SpeedOver(h, kClimbStepFt);
  SegmentPointParts parts = gaining > 0.0 ? ClimbStepPartsAtSpeed(gaining, h, systems, windLeg)
                                          : ClimbStepParts(speeds, h, systems, route, windLeg);
  parts.energyShare += gains.ShareOver(h, kClimbStepFt);
  const SegmentPoint p = ClimbPointAt(*systems->performanceData, parts, w, 0.0);
  if (!p.valid) return s;
  s.gs = p.speedKt;
  s.fuel = p.thrust * kFuelPerThrust / 1000.0 / kStepsPerHour;
  s.climb = ClimbRate(p, w) * 60.0 / kStepsPerHour;
  return s;
}

ClimbOverDistance::ClimbOverDistance(const PerfRecord& speeds, double weight, double start,
                                     const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                                     const ClimbStartSpeed& startSpeed)
    : sample_{systems, speeds, WindLegOf(leg), route, weight * 1000.0,
              ClimbSpeedGains(speeds, weight, systems, route, startSpeed)},
      start_(start) {
  flown_ = systems != nullptr && systems->performanceData != nullptr && sample_.w > 0.0;
}

DistanceRun ClimbOverDistance::To(double distance) {
  if (!flown_ || distance <= 0.1) return {start_, 0.0, 0.0};
  if (!steps_ || !(distance >= farthest_)) steps_.emplace(sample_, start_);
  farthest_ = distance;
  steps_->FlyTo(distance);
  return steps_->RunTo(distance);
}

void IntegrateClimbDistance(const PerfRecord& speeds, double weight, double start, double distance, double* endAltitude,
                            double* time, double* fuel, const SystemsRecord* systems, const RouteLeg* leg,
                            const RouteRecord* route, ClimbDistanceMemo* memo, const ClimbStartSpeed& startSpeed) {
  DistanceRun run;
  // The memo keeps climbs begun at their schedule's speed.
  if (startSpeed.active) memo = nullptr;
  const ClimbDistanceMemo::Climb climb =
      memo != nullptr ? ClimbDistanceMemo::Of(speeds, weight, start, distance, systems, leg, route)
                      : ClimbDistanceMemo::Climb{};
  if (const DistanceRun* kept = memo != nullptr ? memo->Find(climb) : nullptr) {
    run = *kept;
  } else {
    run = ClimbOverDistance(speeds, weight, start, systems, leg, route, startSpeed).To(distance);
    if (memo != nullptr) memo->Keep(climb, run);
  }
  if (endAltitude != nullptr) *endAltitude = run.endAltitude;
  if (time != nullptr) *time = run.hours;
  if (fuel != nullptr) *fuel = run.fuel;
}

ClimbInSteps::ClimbInSteps(const PerfRecord& speeds, double weight, double from, double to,
                           const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                           ClimbStepMemo* memo, const ClimbStartSpeed& start)
    : speeds_(speeds), systems_(systems), windLeg_(WindLegOf(leg)), route_(route),
      gains_(speeds, weight, systems, route, start) {
  if (systems == nullptr || systems->performanceData == nullptr || from > to - 50.0) return;
  const PerformanceModel& model = *systems->performanceData;
  w_ = weight * 1000.0;
  if (!(w_ > 0.0)) return;
  flown_ = true;
  if (memo != nullptr && memo->Serves(systems, route, windLeg_)) memo_ = memo;
  from_ = from;
  to_ = to;
  runwayElevation_ = route != nullptr ? route->originRunway.elevation : 0.0;
  flapCd_ = model.cdFlaps * model.flapLimit * kFlapsDetentHandle / 16384.0;
  h_ = from;
}

bool ClimbInSteps::Done() const { return !(flown_ && to_ > h_ && steps_ < kMaxIntegratorSteps); }

ClimbInSteps::StepRun ClimbInSteps::StepAt(double h) const {
  const PerformanceModel& model = *systems_->performanceData;
  const double w = w_;
  const double extraCd = route_ != nullptr && h < runwayElevation_ + kFlapsUpHeightFt ? flapCd_ : 0.0;
  // A step in a gain's band flies the speed being gained, else the schedule's.
  const double gaining = gains_.SpeedOver(h, kClimbStepFt);
  SegmentPointParts parts = gaining > 0.0   ? ClimbStepPartsAtSpeed(gaining, h, systems_, windLeg_)
                            : memo_ != nullptr ? memo_->PartsAt(speeds_, h)
                                               : ClimbStepParts(speeds_, h, systems_, route_, windLeg_);
  parts.energyShare += gains_.ShareOver(h, kClimbStepFt);
  const SegmentPoint p = ClimbPointAt(model, parts, w, extraCd);
  double rate = kMinClimbRateFtMin, flow = 0.0, speedKt = 0.0;
  if (p.valid) {
    rate = (p.thrust - p.drag) / (w * p.energyShare) * p.v * 60.0;
    if (route_ != nullptr && h >= runwayElevation_ + kFlapsUpHeightFt && h < runwayElevation_ + kReducedRateHeightFt)
      rate /= 2.0;
    rate = std::isfinite(rate) ? std::max(rate, kMinClimbRateFtMin) : kMinClimbRateFtMin;
    flow = p.thrust * kFuelPerThrust / 60000.0;
    speedKt = p.speedKt;
  }
  StepRun run;
  run.minutes = kClimbStepFt / rate;
  run.fuel = run.minutes * flow;
  run.dist = run.minutes * speedKt / 60.0;
  return run;
}

void ClimbInSteps::Step() {
  const StepRun run = StepAt(h_);
  lastMinutes_ = run.minutes;
  lastFuel_ = run.fuel;
  lastDist_ = run.dist;
  minutes_ += lastMinutes_;
  fuelSum_ += lastFuel_;
  dist_ += lastDist_;
  h_ += kClimbStepFt;
  ++steps_;
}

bool ClimbInSteps::FarBeyond(double e) const {
  // The altitudes of the steps are from + 500 k, each exact for a whole-foot
  // start: the steps flown are those below `to`, at most kMaxIntegratorSteps.
  if (memo_ == nullptr || !(from_ == std::trunc(from_)) || !(std::fabs(from_) < kExactStartFt) ||
      !(std::fabs(to_) < kExactStartFt))
    return false;
  int steps = static_cast<int>(std::min(std::ceil((to_ - from_) / kClimbStepFt), double{kMaxIntegratorSteps}));
  while (steps > 0 && !(from_ + kClimbStepFt * (steps - 1) < to_)) --steps;
  while (steps < kMaxIntegratorSteps && from_ + kClimbStepFt * steps < to_) ++steps;
  // Every step's distance is at least 0 and the sums round upwards with their
  // terms, so the steps' distances summed in the order flown, some left out,
  // are at most the distance flown after the last of them. Only the steps
  // before the last count: the search answers from those while steps remain.
  // The highest, the slowest to climb, cover the most ground a step.
  double dist[kFarBeyondSteps];
  int taken = 0;
  for (int k = steps - 2; k >= 0 && taken < kFarBeyondSteps; --k) {
    dist[taken++] = StepAt(from_ + kClimbStepFt * k).dist;
    double flown = 0.0;
    for (int j = taken - 1; j >= 0; --j) flown += dist[j];
    // Far short of the answer's own margin (a millionth of a mile and a
    // billionth of the distance) and of any rounding of it.
    if (e < flown * 0.999 - 1e-3) return true;
  }
  return false;
}

ClimbTotals ClimbInSteps::Totals() const {
  if (!flown_) return {};
  double minutes = minutes_, fuelSum = fuelSum_, dist = dist_;
  if (h_ > to_) {
    const double part = (h_ - to_) / kClimbStepFt;
    minutes -= part * lastMinutes_;
    fuelSum -= part * lastFuel_;
    dist -= part * lastDist_;
  }
  return {dist, minutes / 60.0, fuelSum};
}

bool ClimbDistanceAhead::Beyond(double e) {
  if (climb_.FarBeyond(e)) return true;
  // While steps remain, the climb's distance is at least that of the steps
  // flown: the last step's overshoot taken back is part of a step not yet
  // flown. The margin covers the rounding of that take-back, which is of the
  // order of 1e-16 of the distances involved.
  while (!climb_.Done()) {
    const double flown = climb_.DistanceSoFar();
    if (e < flown - 1e-6 - flown * 1e-9) return true;
    climb_.Step();
  }
  return e < climb_.Totals().distance;
}

double ClimbDistanceAhead::Distance() {
  while (!climb_.Done()) climb_.Step();
  return climb_.Totals().distance;
}

void IntegrateClimb(const PerfRecord& speeds, double weight, double from, double to, double* distance, double* time,
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                    ClimbStepMemo* memo, const ClimbStartSpeed& start) {
  ClimbInSteps climb(speeds, weight, from, to, systems, leg, route, memo, start);
  while (!climb.Done()) climb.Step();
  const ClimbTotals totals = climb.Totals();
  if (distance != nullptr) *distance = totals.distance;
  if (time != nullptr) *time = totals.hours;
  if (fuel != nullptr) *fuel = totals.fuel;
}

void IntegrateClimb(const PerfRecord& speeds, double weight, double from, double to, double* distance, double* time,
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                    ClimbStepMemo* memo) {
  IntegrateClimb(speeds, weight, from, to, distance, time, fuel, systems, leg, route, memo, ClimbStartSpeed{});
}

void IntegrateClimbDistance(const PerfRecord& speeds, double weight, double start, double distance, double* endAltitude,
                            double* time, double* fuel, const SystemsRecord* systems, const RouteLeg* leg,
                            const RouteRecord* route, ClimbDistanceMemo* memo) {
  IntegrateClimbDistance(speeds, weight, start, distance, endAltitude, time, fuel, systems, leg, route, memo,
                         ClimbStartSpeed{});
}
