/*
 * Works out the climb and descent target speeds by altitude, as a Mach below 1 or a CAS. Each
 * schedule is one template that takes the pressure ratio as a callable, and its two public
 * overloads differ only in computing that ratio or being handed it. The climb starts from the
 * takeoff ramp, limits it by the restriction or transition, falls back to the climb Mach or CAS,
 * and applies the crew's cap last.
 */
#include "fmcore/guidance/speed_schedules.h"

#include <algorithm>
#include <bit>

#include "common/fmc/airport_runway_record.h"
#include "common/fmc/perf_record.h"
#include "common/perf/speed_conversions.h"

namespace {

// Marks that the ramp set no speed. It also lies high enough for the std::min calls below to yield
// to an ordinary restriction speed.
constexpr double kNoSpeed = 400.0;
constexpr double kRampTargetWithoutRestriction = 230.0;

bool IsSet(int32_t altitude, int32_t speed) { return altitude > 0 && speed > 0; }

// Climb Mach once it is the slower of the two, else the climb CAS. An unset Mach
// (0) never wins: it would stand for no speed at all.
double ClimbMachOrCas(const PerfRecord& p, double delta) {
  if (p.climbMach > 0.0f && p.climbMach <= CasToMach(p.climbCas, delta)) return p.climbMach;
  return p.climbCas;
}

// The schedules with the pressure ratio asked of `deltaAt` only where the
// Mach/CAS crossover needs it.
template <typename DeltaAt>
double ClimbSpeedWith(const PerfRecord& p, double altitudeFt, const AirportRunwayRecord* runway, DeltaAt deltaAt) {
  double speed = kNoSpeed;
  if (runway != nullptr && runway->runwayLength != 0) {
    const double accel = static_cast<double>(runway->elevation) + p.accelHeight;
    // A v2 of 140 starts the ramp at 155 kt; one of 100 or less, including an unset 0, starts it
    // at 170.
    const double start = p.v2 <= 100 ? 170.0 : p.v2 + 15.0;
    if (altitudeFt < accel) {
      speed = start;
    } else if (altitudeFt < accel + kTakeoffRampFt) {
      double target = kRampTargetWithoutRestriction;
      if (IsSet(p.climbRestrictionAltitude, p.climbRestrictionSpeed)) target = p.climbRestrictionSpeed;
      else if (IsSet(p.climbTransitionAltitude, p.climbTransitionSpeed)) target = p.climbTransitionSpeed;
      // Halfway up the ramp, 750 ft above accel, a start of 155 and a target of 250 give 155 + 0.5
      // x 95 = 202.5 kt.
      speed = start + (altitudeFt - accel) / kTakeoffRampFt * (target - start);
    }
  }
  // The comparison is strict, so the climb is released at the restriction altitude itself. While
  // the restriction applies, the transition is not looked at, even if it is slower.
  if (IsSet(p.climbRestrictionAltitude, p.climbRestrictionSpeed) && p.climbRestrictionAltitude > altitudeFt) {
    speed = std::min(speed, static_cast<double>(p.climbRestrictionSpeed));
  } else if (IsSet(p.climbTransitionAltitude, p.climbTransitionSpeed) &&
             p.climbTransitionAltitude > altitudeFt) {
    speed = std::min(speed, static_cast<double>(p.climbTransitionSpeed));
  } else if (speed == kNoSpeed) {
    // Reached only when the ramp gave nothing: inside the ramp and above both limits, the ramp's
    // speed stands.
    speed = ClimbMachOrCas(p, deltaAt());
  }
  if (p.climbSpeedCapActive != 0) {
    // A cap (a CAS) holds a Mach too, where it is the slower of the two.
    const double cap = p.climbSpeedCap;
    // A speed of 1 or more is a CAS and compares directly with the cap. A Mach must be compared
    // with the cap's own Mach at this pressure; if the cap is slower, the result changes from a
    // Mach to a CAS.
    if (speed >= 1.0) speed = std::min(speed, cap);
    else if (CasToMach(cap, deltaAt()) < speed) speed = cap;
  }
  return speed;
}

template <typename DeltaAt>
double DescentSpeedWith(const PerfRecord& p, double altitudeFt, DeltaAt deltaAt) {
  // Unlike the climb, the limit altitude itself is included: at exactly 10,000 ft, a 10,000 ft
  // restriction already holds.
  if (IsSet(p.descentRestrictionAltitude, p.descentRestrictionSpeed) && altitudeFt <= p.descentRestrictionAltitude)
    return p.descentRestrictionSpeed;
  if (IsSet(p.descentTransitionAltitude, p.descentTransitionSpeed) && altitudeFt <= p.descentTransitionAltitude)
    return p.descentTransitionSpeed;
  const double delta = deltaAt();
  if (p.descentMach > 0.0f && p.descentMach <= CasToMach(p.descentCas, delta)) return p.descentMach;
  return p.descentCas;
}

}  // namespace

double ClimbTargetSpeed(const PerfRecord& p, double altitudeFt, const AirportRunwayRecord* runway) {
  return ClimbSpeedWith(p, altitudeFt, runway, [altitudeFt] { return PressureRatio(altitudeFt); });
}

// `delta` must be the pressure ratio at altitudeFt, or the Mach crossover and the cap are judged
// for another altitude.
double ClimbTargetSpeed(const PerfRecord& p, double altitudeFt, const AirportRunwayRecord* runway, double delta) {
  return ClimbSpeedWith(p, altitudeFt, runway, [delta] { return delta; });
}

// A further record field read by ClimbSpeedWith belongs here too, or a memo would match after that
// field changed. The Mach goes in by its bits, so any change to it shows in an integer comparison.
std::array<int32_t, 8> ClimbScheduleFields(const PerfRecord& p) {
  return {p.v2,
          p.accelHeight,
          p.climbRestrictionAltitude,
          p.climbRestrictionSpeed,
          p.climbTransitionAltitude,
          p.climbTransitionSpeed,
          p.climbCas,
          std::bit_cast<int32_t>(p.climbMach)};
}

double DescentTargetSpeed(const PerfRecord& p, double altitudeFt) {
  return DescentSpeedWith(p, altitudeFt, [altitudeFt] { return PressureRatio(altitudeFt); });
}

double DescentTargetSpeed(const PerfRecord& p, double altitudeFt, double delta) {
  return DescentSpeedWith(p, altitudeFt, [delta] { return delta; });
}
