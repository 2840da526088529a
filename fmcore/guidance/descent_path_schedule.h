// What the constructions of the descent path fly by: the descent speed
// schedule, the idle gradients (floored, so a light aircraft still descends),
// the deceleration distance and the two speed restrictions of the descent page.
// Shared by the path from the top and the path built back from a target leg.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/fmc/route_enums.h"
#include "common/perf/speed_conversions.h"
#include "common/fmc/route_leg.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "fmcore/route/entry_parsing/entry_checks.h"

namespace descent_path {

inline constexpr double kFtPerNm = 6080.0;
inline constexpr double kDecelerationGradient = 0.025;
inline constexpr double kFinalGradient = 0.052;
inline constexpr double kApproachSpeedKt = 170.0;
inline constexpr double kMachCeilingFt = 36000.0;
// The autothrottle closes the last knots of a slow-down gently (it asks for
// 0.05 kt/s per kt still to lose), some 15 s at the end of the slowing, about a
// mile: the slowing to a fix's speed constraint starts that much sooner, so
// that the speed is reached at the fix and not a mile past it.
inline constexpr double kSpeedLawMarginNm = 1.0;

inline bool IsMach(double speed) { return speed > 0.0 && speed < 1.0; }

inline bool IsRunwayLeg(const RouteLeg& leg) {
  return leg.name[0] == 'R' && leg.name[1] == 'W' && IsRunwayNumber(leg.name + 2) != 0;
}

// The FROM leg a direct-to builds records the speed flown when the crew made
// it, no constraint: read as one, it would hold the path below the schedule
// from there on and hide the slowing to a lower constraint at the fix flown to.
inline bool HasSpeedConstraint(const RouteLeg& leg) {
  return !SpeedIsPredicted(leg.constraintFlags) && leg.speed > 1.0f && !IsDirectToFromLeg(leg);
}

// A speed in knots: a Mach as its CAS at that altitude.
inline double AsCas(double speed, double altitudeFt) {
  return IsMach(speed) ? MachToCas(speed, PressureRatio(altitudeFt)) : speed;
}

// A speed lowered to a limit in knots; a Mach is compared through its CAS at
// that altitude.
inline double LowerTo(double speed, double limitKt, double altitudeFt) {
  if (!(limitKt > 0.0)) return speed;
  return limitKt < AsCas(speed, altitudeFt) ? limitKt : speed;
}

struct Restriction {
  double altitude = 0.0, speed = 0.0;
  bool Present() const { return altitude != 0.0 && speed != 0.0; }
};

struct Schedule {
  const PerfRecord& speeds;  // the record whose descent schedule is flown
  double weight;
  const SystemsRecord* systems;

  double Dts(double h) const { return DescentTargetSpeed(speeds, h); }
  // The idle gradient on the schedule as a positive descent, never flatter
  // than the floor.
  double G(double h) const { return Floor(-IdleDescentGradient(speeds, weight, h, systems)); }
  // The same at a given speed.
  double G(double h, double speed) const { return Floor(-IdleDescentGradientAtSpeed(weight, h, speed, systems)); }
  double Dec(double h, double s1, double s2, double gradient) const {
    return DecelerationDistance(weight, h, s1, s2, gradient, systems);
  }
  // A deceleration on 0.025 through the air, flown over the ground on a
  // gradient `ratio` times that (the wind's ratio of true airspeed to ground
  // speed): the distance over the ground on that gradient. Where idle cannot
  // slow the aircraft on the ground gradient read as the air's (a strong
  // headwind), that distance is only its lower clamp: the slowing is then the
  // air's on 0.025, over the ground in the ratio, as flown on the path, and
  // never shorter than that clamp.
  double DecOverGround(double h, double s1, double s2, double ratio) const {
    const double g = ratio * kDecelerationGradient;
    const double ground = Dec(h, s1, s2, g);
    if (!(ratio > 0.0) || IdleSlowsOnGradient(weight, h, s1, s2, g, systems)) return ground;
    return std::max(Dec(h, s1, s2, kDecelerationGradient) / ratio, ground);
  }
  static double Floor(double g) { return std::isfinite(g) && g > kMinIdleGradient ? g : kMinIdleGradient; }
};

}  // namespace descent_path
