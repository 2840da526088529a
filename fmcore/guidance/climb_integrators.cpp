// Climb integrators at climb thrust: to an altitude in 500-ft steps, and over
// a distance in 15-second steps.
#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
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

void IntegrateClimbDistance(const PerfRecord& speeds, double weight, double start, double distance, double* endAltitude,
                            double* time, double* fuel, const SystemsRecord* systems, const RouteLeg* leg,
                            const RouteRecord* route) {
  if (endAltitude != nullptr) *endAltitude = start;
  if (time != nullptr) *time = 0.0;
  if (fuel != nullptr) *fuel = 0.0;
  if (systems == nullptr || systems->performanceData == nullptr || distance <= 0.1) return;
  const PerformanceModel& model = *systems->performanceData;
  const double w = weight * 1000.0;
  if (!(w > 0.0)) return;
  const WindLeg windLeg = WindLegOf(leg);

  struct Sample {
    double climb = 0.0, gs = kMinGroundSpeedKt, fuel = 0.0;  // per 15-second step
  };
  auto sample = [&](double h) {
    Sample s;
    s.climb = kMinClimbRateFtMin * 60.0 / kStepsPerHour;
    const SegmentPoint p = EvaluateSegmentPoint(model, h, ClimbTargetSpeed(speeds, h, RunwayOf(route)), 0.0, true,
                                                systems, windLeg, w, 0.0);
    if (!p.valid) return s;
    s.gs = p.speedKt;
    s.fuel = p.thrust * kFuelPerThrust / 1000.0 / kStepsPerHour;
    s.climb = ClimbRate(p, w) * 60.0 / kStepsPerHour;
    return s;
  };

  const DistanceRun run = FlyDistanceInSteps(sample, start, distance);
  if (endAltitude != nullptr) *endAltitude = run.endAltitude;
  if (time != nullptr) *time = run.hours;
  if (fuel != nullptr) *fuel = run.fuel;
}

void IntegrateClimb(const PerfRecord& speeds, double weight, double from, double to, double* distance, double* time,
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route) {
  if (distance != nullptr) *distance = 0.0;
  if (time != nullptr) *time = 0.0;
  if (fuel != nullptr) *fuel = 0.0;
  if (systems == nullptr || systems->performanceData == nullptr || from > to - 50.0) return;
  const PerformanceModel& model = *systems->performanceData;
  const double w = weight * 1000.0;
  if (!(w > 0.0)) return;
  const WindLeg windLeg = WindLegOf(leg);
  const double runwayElevation = route != nullptr ? route->originRunway.elevation : 0.0;
  const double flapCd = model.cdFlaps * model.flapLimit * kFlapsDetentHandle / 16384.0;

  double h = from, minutes = 0.0, fuelSum = 0.0, dist = 0.0;
  double lastMinutes = 0.0, lastFuel = 0.0, lastDist = 0.0;
  for (int steps = 0; to > h && steps < kMaxIntegratorSteps; ++steps) {
    const double extraCd = route != nullptr && h < runwayElevation + kFlapsUpHeightFt ? flapCd : 0.0;
    const SegmentPoint p = EvaluateSegmentPoint(model, h, ClimbTargetSpeed(speeds, h, RunwayOf(route)), 0.0, true,
                                                systems, windLeg, w, extraCd);
    double rate = kMinClimbRateFtMin, flow = 0.0, speedKt = 0.0;
    if (p.valid) {
      rate = (p.thrust - p.drag) / (w * p.energyShare) * p.v * 60.0;
      if (route != nullptr && h >= runwayElevation + kFlapsUpHeightFt && h < runwayElevation + kReducedRateHeightFt)
        rate /= 2.0;
      rate = std::isfinite(rate) ? std::max(rate, kMinClimbRateFtMin) : kMinClimbRateFtMin;
      flow = p.thrust * kFuelPerThrust / 60000.0;
      speedKt = p.speedKt;
    }
    lastMinutes = kClimbStepFt / rate;
    lastFuel = lastMinutes * flow;
    lastDist = lastMinutes * speedKt / 60.0;
    minutes += lastMinutes;
    fuelSum += lastFuel;
    dist += lastDist;
    h += kClimbStepFt;
  }
  if (h > to) {
    const double part = (h - to) / kClimbStepFt;
    minutes -= part * lastMinutes;
    fuelSum -= part * lastFuel;
    dist -= part * lastDist;
  }
  if (distance != nullptr) *distance = dist;
  if (time != nullptr) *time = minutes / 60.0;
  if (fuel != nullptr) *fuel = fuelSum;
}
