// The point-mass model the segment predictions share: standard atmosphere, the
// speed state of a CAS or Mach, drag, net thrust at an N1 and the energy-share
// divisor. Closed forms and table lookups only; nothing is allocated.
#pragma once

#include "common/perf/engine_tables.h"

struct PerformanceModel;

inline constexpr double kFtPerSecPerKt = 1.6878056;
inline constexpr double kGravityFtPerSec2 = 32.2;
inline constexpr double kKelvinOffset = 273.15;
inline constexpr double kIdleN1 = 32.0;
inline constexpr double kFuelPerThrust = 0.578;  // lb of fuel per hour per lb of thrust
inline constexpr double kEnergyShareSwitchFt = 37000.0;

// Ground speeds and rates below these count as these: a headwind at or above
// the true airspeed, or a thrust that cannot climb, still moves the integrators on.
inline constexpr double kMinGroundSpeedKt = 1.0;
inline constexpr double kMinClimbRateFtMin = 100.0;
inline constexpr double kMinDescentRateFtMin = 100.0;
inline constexpr int kMaxIntegratorSteps = 4000;

struct Atmosphere {
  double temperatureK = 288.15;
  double theta = 1.0;
  double delta = 1.0;
  double density = 0.002376892;  // slug/ft^3
};

double StandardTemperatureK(double altitudeFt);
// The standard atmosphere, warmer or colder by an ISA deviation (deg C): the
// pressure stays the standard one, the density follows the temperature.
Atmosphere AtmosphereAt(double altitudeFt, double isaDeviationC = 0.0);

// A speed (CAS from 1 kt up, else Mach) flown at one altitude.
struct SpeedState {
  bool valid = false;  // false for a speed of 0 or below: no drag state
  double mach = 0.0;
  double cas = 0.0;
  double tas = 0.0;        // kt
  double v = 0.0;          // ft/s
  double tatCelsius = 0.0;  // total air temperature
  double deltaT = 0.0;     // total pressure ratio
  double thetaT = 0.0;     // total temperature ratio
  double energyShare = 1.0;
};

SpeedState SpeedStateAt(double speed, double altitudeFt, const Atmosphere& air);

// Lift factor of the model's lift-Mach table at a Mach number (1 at or below
// Mach 0, without pairs, or for a factor of 0 or below).
double LiftFactor(const PerformanceModel& model, double mach);

// Drag (lb) at a weight (lb) flown at v ft/s (the true airspeed, or the ground
// speed where a leg's wind is flown), with extra drag coefficient terms.
double DragAt(const PerformanceModel& model, const Atmosphere& air, double mach, double v, double weightLb,
              double extraCd);

// DragAt's terms that do not depend on the weight, for a caller that asks for
// the drag of one speed at one altitude at several weights: DragOfParts gives
// the very value of DragAt.
struct DragParts {
  double q = 0.0;  // dynamic pressure
  double liftFactor = 1.0;
  double coefficient = 0.0;  // the model's drag coefficient at the Mach
};
DragParts DragPartsAt(const PerformanceModel& model, const Atmosphere& air, double mach, double v);
double DragOfParts(const PerformanceModel& model, const DragParts& parts, double weightLb, double extraCd);

// Net thrust of all engines (lb) at an N1, less the ram drag of the inlets at v.
double NetThrust(const PerformanceModel& model, double n1, double mach, double tatCelsius, double deltaT,
                 double thetaT, double v);

// The same at one Mach, temperature, pressure and speed over many N1s (the N1
// search of level flight), with the tables' Mach columns found once: each value
// is the very value of NetThrust at those arguments.
class NetThrustAtCondition {
 public:
  NetThrustAtCondition(const PerformanceModel& model, double mach, double tatCelsius, double deltaT, double thetaT,
                       double v);
  double operator()(double n1) const;
  // Whether the net thrust rises with N1 all over the tables, by far more
  // than its rounding between any two N1s a tenth of a percent apart: both
  // tables on the same ascending N1 keys, each key's net thrust above the one
  // before by more than a millionth of the largest term (flat beyond the
  // first and last keys). An N1 search may then probe instead of stepping.
  bool RisesWithN1() const;
  // operator()'s very value with both tables' row found once: only once
  // RisesWithN1 holds (the tables then share their ascending N1 keys).
  double WhereRising(double n1) const;

 private:
  const PerformanceModel& model_;
  N1MachColumn thrust_;
  N1MachColumn fuelFlow_;
  double deltaT_;
  double speedOverGravity_;  // v / g
  double thetaTRoot_;
};
