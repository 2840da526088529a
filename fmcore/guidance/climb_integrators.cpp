// Climb integrators at climb thrust: to an altitude in 500-ft steps, and over
// a distance in 15-second steps.
#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/climb_in_steps.h"
#include "fmcore/guidance/distance_steps.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/segment_step.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

constexpr double kStepsPerHour = 240.0;
constexpr double kClimbStepFt = 500.0;
constexpr double kFlapsUpHeightFt = 1500.0;      // flaps out below this height over the runway
constexpr double kReducedRateHeightFt = 3000.0;  // half the rate up to this height
constexpr double kFlapsDetentHandle = 3948.0;

const AirportRunwayRecord* RunwayOf(const RouteRecord* route) {
  return route != nullptr ? &route->originRunway : nullptr;
}

// Rate of climb (ft/min), at least the floor: a climb that thrust cannot fly
// still ends, at a large, finite distance and time.
double ClimbRate(const SegmentPoint& p, double weightLb) {
  const double r = (p.thrust - p.drag) / (weightLb * p.energyShare) * p.v * 60.0;
  return std::isfinite(r) ? std::max(r, kMinClimbRateFtMin) : kMinClimbRateFtMin;
}

}  // namespace

ClimbOverDistance::Sample::Step ClimbOverDistance::Sample::operator()(double h) const {
  Step s;
  s.climb = kMinClimbRateFtMin * 60.0 / kStepsPerHour;
  const Atmosphere air = SegmentAtmosphere(h, systems);
  const SegmentPoint p = EvaluateSegmentPoint(*systems->performanceData, air, h,
                                              ClimbTargetSpeed(speeds, h, RunwayOf(route), air.delta), 0.0, true,
                                              systems, windLeg, w, 0.0);
  if (!p.valid) return s;
  s.gs = p.speedKt;
  s.fuel = p.thrust * kFuelPerThrust / 1000.0 / kStepsPerHour;
  s.climb = ClimbRate(p, w) * 60.0 / kStepsPerHour;
  return s;
}

ClimbOverDistance::ClimbOverDistance(const PerfRecord& speeds, double weight, double start,
                                     const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route)
    : sample_{systems, speeds, WindLegOf(leg), route, weight * 1000.0}, start_(start) {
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
                            const RouteRecord* route) {
  const DistanceRun run = ClimbOverDistance(speeds, weight, start, systems, leg, route).To(distance);
  if (endAltitude != nullptr) *endAltitude = run.endAltitude;
  if (time != nullptr) *time = run.hours;
  if (fuel != nullptr) *fuel = run.fuel;
}

ClimbInSteps::ClimbInSteps(const PerfRecord& speeds, double weight, double from, double to,
                           const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route)
    : speeds_(speeds), systems_(systems), windLeg_(WindLegOf(leg)), route_(route) {
  if (systems == nullptr || systems->performanceData == nullptr || from > to - 50.0) return;
  const PerformanceModel& model = *systems->performanceData;
  w_ = weight * 1000.0;
  if (!(w_ > 0.0)) return;
  flown_ = true;
  to_ = to;
  runwayElevation_ = route != nullptr ? route->originRunway.elevation : 0.0;
  flapCd_ = model.cdFlaps * model.flapLimit * kFlapsDetentHandle / 16384.0;
  h_ = from;
}

bool ClimbInSteps::Done() const { return !(flown_ && to_ > h_ && steps_ < kMaxIntegratorSteps); }

void ClimbInSteps::Step() {
  const PerformanceModel& model = *systems_->performanceData;
  const double h = h_, w = w_;
  const double extraCd = route_ != nullptr && h < runwayElevation_ + kFlapsUpHeightFt ? flapCd_ : 0.0;
  const Atmosphere air = SegmentAtmosphere(h, systems_);
  const SegmentPoint p = EvaluateSegmentPoint(model, air, h, ClimbTargetSpeed(speeds_, h, RunwayOf(route_), air.delta),
                                              0.0, true, systems_, windLeg_, w, extraCd);
  double rate = kMinClimbRateFtMin, flow = 0.0, speedKt = 0.0;
  if (p.valid) {
    rate = (p.thrust - p.drag) / (w * p.energyShare) * p.v * 60.0;
    if (route_ != nullptr && h >= runwayElevation_ + kFlapsUpHeightFt && h < runwayElevation_ + kReducedRateHeightFt)
      rate /= 2.0;
    rate = std::isfinite(rate) ? std::max(rate, kMinClimbRateFtMin) : kMinClimbRateFtMin;
    flow = p.thrust * kFuelPerThrust / 60000.0;
    speedKt = p.speedKt;
  }
  lastMinutes_ = kClimbStepFt / rate;
  lastFuel_ = lastMinutes_ * flow;
  lastDist_ = lastMinutes_ * speedKt / 60.0;
  minutes_ += lastMinutes_;
  fuelSum_ += lastFuel_;
  dist_ += lastDist_;
  h_ += kClimbStepFt;
  ++steps_;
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
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route) {
  ClimbInSteps climb(speeds, weight, from, to, systems, leg, route);
  while (!climb.Done()) climb.Step();
  const ClimbTotals totals = climb.Totals();
  if (distance != nullptr) *distance = totals.distance;
  if (time != nullptr) *time = totals.hours;
  if (fuel != nullptr) *fuel = totals.fuel;
}
