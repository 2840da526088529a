// Idle descent integrators: from one altitude to another in altitude steps, and
// over a distance in 15-second steps.
#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/distance_steps.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/segment_step.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

// Idle fuel in thousands of lb. The per-step values are a quarter of the per-minute ones, as a
// step lasts 15 seconds: 0.0481667 / 4 is 0.0120417.
constexpr double kIdleFuelLowThrustPerMin = 0.04816666666666667;
constexpr double kIdleFuelFloorPerMin = 0.03833333333333333;
constexpr double kIdleFuelLowThrustPerStep = 0.012041666666666668;
constexpr double kIdleFuelFloorPerStep = 0.009583333333333333;
constexpr double kLowThrustLb = 5000.0;
constexpr double kStepsPerHour = 240.0;  // 15-second steps
constexpr double kDecelerationRateFtMin = -500.0;

void Zero(double* a, double* b, double* c) {
  if (a != nullptr) *a = 0.0;
  if (b != nullptr) *b = 0.0;
  if (c != nullptr) *c = 0.0;
}

// Rate (ft/min, negative) of an idle descent point, never shallower than the floor.
double IdleRate(const SegmentPoint& p, double weightLb) {
  // Missing thrust over weight gives the slope: -20000 lb on 500000 lb at 700 ft/s, with an energy
  // share of 1, is -0.04 x 700 x 60, or -1680 ft/min.
  const double r = (p.thrust - p.drag) / (weightLb * p.energyShare) * p.v * 60.0;
  // Rates are negative, so min picks the steeper one; a division that went wrong yields the floor.
  return std::isfinite(r) ? std::min(r, -kMinDescentRateFtMin) : -kMinDescentRateFtMin;
}

}  // namespace

void IntegrateDescent(const PerfRecord& speeds, double weight, double top, double bottom, double* distance,
                      double* time, double* fuel, const SystemsRecord* systems, const PerfRecord* perf,
                      const RouteLeg* leg) {
  // Cleared first, so that the early returns below report a descent of nothing.
  Zero(distance, time, fuel);
  if (systems == nullptr || systems->performanceData == nullptr) return;
  const PerformanceModel& model = *systems->performanceData;
  const double w = weight * 1000.0;
  if (!(w > 0.0)) return;
  const WindLeg windLeg = WindLegOf(leg);

  double restrictionAlt = 0.0, restrictionSpeed = 0.0;
  if (perf != nullptr) {
    // A restriction counts only with both its altitude and its speed set; the descent transition
    // is used only when the first pair is incomplete.
    if (perf->descentRestrictionAltitude != 0 && perf->descentRestrictionSpeed != 0) {
      restrictionAlt = perf->descentRestrictionAltitude;
      restrictionSpeed = perf->descentRestrictionSpeed;
    } else if (perf->descentTransitionAltitude != 0 && perf->descentTransitionSpeed != 0) {
      restrictionAlt = perf->descentTransitionAltitude;
      restrictionSpeed = perf->descentTransitionSpeed;
    }
  }
  double legSpeed = 0.0;
  if (leg != nullptr && !SpeedIsPredicted(leg->constraintFlags)) {
    legSpeed = leg->speed;
    // A speed between 0 and 1 is a Mach number, turned into a CAS at the bottom altitude so that
    // it compares with the restriction speeds.
    if (legSpeed > 0.0 && legSpeed < 1.0) legSpeed = MachToCas(legSpeed, PressureRatio(bottom));
    // When the descent ends above the restriction, the leg's own speed at the bottom is what it
    // must slow for.
    if (bottom > restrictionAlt && legSpeed != 0.0) {
      restrictionAlt = bottom;
      restrictionSpeed = legSpeed;
    }
  }
  if (bottom >= top) return;

  // A descent that starts at or below the restriction has nothing to slow down for.
  bool decelerated = top <= restrictionAlt;
  double h = top, minutes = 0.0, fuelSum = 0.0, dist = 0.0;
  double lastMinutes = 0.0, lastFuel = 0.0, lastDist = 0.0, lastStep = 1.0;
  for (int steps = 0; bottom < h && steps < kMaxIntegratorSteps; ++steps) {
    if (h < restrictionAlt && legSpeed != 0.0) {
      restrictionAlt = bottom;
      restrictionSpeed = legSpeed;
    }
    const Atmosphere air = SegmentAtmosphere(h, systems);
    const SegmentPoint p = EvaluateSegmentPoint(model, air, h, DescentTargetSpeed(speeds, h, air.delta), kIdleN1, false,
                                                systems, windLeg, w, 0.0);
    if (!p.valid) break;
    // Below 5000 lb of thrust the flow is a fixed idle figure; above, it follows thrust, and 60000
    // turns lb per hour into thousands of lb per minute.
    const double flow = p.thrust < kLowThrustLb ? kIdleFuelLowThrustPerMin
                                                : std::max(p.thrust * kFuelPerThrust / 60000.0, kIdleFuelFloorPerMin);
    double rate = IdleRate(p, w);
    double step = 200.0;
    double speedKt = p.speedKt;
    if (top - h < 1000.0) {
      step = 50.0;
      // Eases into the descent over the first 1000 ft, from a quarter of the idle rate to the
      // whole of it: 500 ft below the top the factor is 0.625. The 50-ft steps follow that change.
      rate *= 0.25 + 0.75 * (top - h) / 1000.0;
    }
    if (!decelerated && restrictionAlt != 0.0 && restrictionSpeed != 0.0 && h < restrictionAlt + 2000.0 &&
        h > restrictionAlt) {
      const Atmosphere air = AtmosphereAt(h, PredictionIsaDeviation(systems));
      const double vr = CasToTas(restrictionSpeed, air.delta, air.theta) * kFtPerSecPerKt;
      const double vm = (p.v + vr) / 2.0;
      // Slowing descends at only 500 ft/min, and the rest of the thrust deficit goes into
      // deceleration: at an idle rate of -2000 the share is -1500 / -2000, or 0.75.
      const double accel = ((rate + 500.0) / rate) * (p.thrust - p.drag) / w * kGravityFtPerSec2;
      // Distance to slow, from the difference of the squared speeds, over the mean speed, in
      // minutes. A result that is not finite counts as no height lost.
      const double minutesToSlow = -(p.v * p.v - vr * vr) / (2.0 * accel) / vm / 60.0;
      const double lost = std::isfinite(minutesToSlow) ? 500.0 * minutesToSlow : 0.0;
      // The height left is what the slowing uses, so a single step flies it down to the
      // restriction at the mean speed. From 10450 ft to 10000 ft that is 450 ft in 0.9 minutes.
      if (h - lost <= restrictionAlt + 1.0) {
        step = std::trunc(h - restrictionAlt);
        rate = kDecelerationRateFtMin;
        speedKt = vm / kFtPerSecPerKt;
        decelerated = true;
      } else if (h - lost <= restrictionAlt + step) {
        // Shortens this step so that the next one starts where the slowing must begin: at 10600
        // ft, with 450 ft lost and a restriction at 10000, the step is 151 ft instead of 200.
        step = std::trunc(1.0 + h - (restrictionAlt + lost));
      }
    }
    // The slowing is already marked as done, so the next pass takes an ordinary step.
    if (!(step > 0.0)) continue;  // a restriction less than a foot below: nothing to fly
    lastMinutes = std::fabs(step / rate);
    lastFuel = lastMinutes * flow;
    lastDist = lastMinutes * speedKt / 60.0;
    lastStep = step;
    minutes += lastMinutes;
    fuelSum += lastFuel;
    dist += lastDist;
    h -= step;
  }
  if (h < bottom) {
    // The last step can pass the bottom, so its excess share is taken back: 60 ft too low after a
    // 200-ft step removes 0.3 of that step's time, fuel and distance.
    const double part = (bottom - h) / lastStep;
    minutes -= part * lastMinutes;
    fuelSum -= part * lastFuel;
    dist -= part * lastDist;
  }
  if (distance != nullptr) *distance = dist;
  if (time != nullptr) *time = minutes / 60.0;
  if (fuel != nullptr) *fuel = fuelSum;
}

void IntegrateDescentDistance(const PerfRecord& speeds, double weight, double start, double distance,
                              double* endAltitude, double* time, double* fuel, const SystemsRecord* systems,
                              const RouteLeg* leg) {
  // A distance of 1 nm or less, or missing data, leaves the start altitude with zero time and
  // fuel.
  if (endAltitude != nullptr) *endAltitude = start;
  Zero(nullptr, time, fuel);
  if (systems == nullptr || systems->performanceData == nullptr || distance <= 1.0) return;
  const PerformanceModel& model = *systems->performanceData;
  const double w = weight * 1000.0;
  if (!(w > 0.0)) return;
  const WindLeg windLeg = WindLegOf(leg);

  struct Sample {
    double climb = 0.0, gs = kMinGroundSpeedKt, fuel = 0.0;  // per 15-second step
  };
  auto sample = [&](double h) {
    Sample s;
    const Atmosphere air = SegmentAtmosphere(h, systems);
    const SegmentPoint p = EvaluateSegmentPoint(model, air, h, DescentTargetSpeed(speeds, h, air.delta), kIdleN1, false,
                                                systems, windLeg, w, 0.0);
    // Feet per 15-second step, a quarter of the rate per minute. With the default ground speed it
    // stands in for a point that cannot be evaluated, so the run still moves on.
    s.climb = -kMinDescentRateFtMin / kStepsPerHour * 60.0;
    if (!p.valid) return s;
    s.gs = p.speedKt;
    s.fuel = p.thrust < kLowThrustLb
                 ? kIdleFuelLowThrustPerStep
                 : std::max(p.thrust * kFuelPerThrust / 1000.0 / kStepsPerHour, kIdleFuelFloorPerStep);
    s.climb = IdleRate(p, w) * 60.0 / kStepsPerHour;
    return s;
  };

  const DistanceRun run = FlyDistanceInSteps(sample, start, distance);
  if (endAltitude != nullptr) *endAltitude = run.endAltitude;
  if (time != nullptr) *time = run.hours;
  if (fuel != nullptr) *fuel = run.fuel;
}
