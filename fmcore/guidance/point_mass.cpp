/*
 * Computes the forces on an aircraft treated as a point mass, from altitude, speed, weight and N1.
 * An altitude and ISA deviation give an Atmosphere, which with a CAS or Mach gives a SpeedState;
 * its Mach and true airspeed feed the drag, and its total temperature and pressure ratios feed the
 * net thrust. Callers should check the state's valid flag before using it. The functions share no
 * mutable state, but NetThrustAtCondition keeps a reference to its model, which must outlive it.
 */
#include "fmcore/guidance/point_mass.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/geo/pi_constants.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/point_list_lookup.h"
#include "common/perf/speed_conversions.h"

namespace {

constexpr double kSeaLevelK = 288.15;
constexpr double kLapseKPerFt = 0.0019812;
constexpr double kTropopauseK = 216.64999999999998;
constexpr double kKineticShare = 0.1331841;  // 0.7 x 0.190263

}  // namespace

double StandardTemperatureK(double h) { return h < kTropopauseFt ? kSeaLevelK - kLapseKPerFt * h : kTropopauseK; }

Atmosphere AtmosphereAt(double h, double isaDeviationC) {
  Atmosphere a;
  a.temperatureK = StandardTemperatureK(h);
  a.theta = a.temperatureK / kSeaLevelK;
  if (h <= kTropopauseFt) {
    const double base = 1.0 - 6.8755856e-6 * h;
    a.delta = std::pow(base, 5.2558797);
    // The exponent is one less than the pressure's because density goes as pressure over
    // temperature, and base is the standard temperature ratio.
    a.density = 0.002376892 * std::pow(base, 4.2558797);
  } else {
    const double decay = std::exp(-4.806346e-5 * (h - kTropopauseFt));
    a.delta = 6.6832396 * decay / 29.92126;
    a.density = 0.0007061166170352 * decay;
  }
  if (isaDeviationC != 0.0) {
    const double standardK = a.temperatureK;
    a.temperatureK += isaDeviationC;
    a.theta = a.temperatureK / kSeaLevelK;
    // At unchanged pressure, density varies inversely with temperature: 15 degrees above standard
    // at sea level scales it by 288.15 / 303.15, about 0.951.
    a.density *= standardK / a.temperatureK;
  }
  return a;
}

SpeedState SpeedStateAt(double speed, double h, const Atmosphere& air) {
  SpeedState s;
  // Zero, negative and NaN speeds return the default state, with valid false and a true airspeed
  // of 0.
  if (!(speed > 0.0)) return s;
  // Each power is worked out once: the Mach and the TAS of a CAS share one
  // expansion, the CAS of a Mach and the total pressure one (1 + M^2/5)^3.5.
  const bool isCas = speed >= 1.0;
  double k = 0.0, totalPressure = 0.0;
  if (isCas) {
    s.cas = speed;
    const double expansion = CasExpansion(speed, air.delta);
    s.mach = MachOfCasExpansion(expansion);
    s.tas = TasOfCasExpansion(expansion, air.theta);
    k = 1.0 + s.mach * s.mach / 5.0;
    totalPressure = std::pow(k, 3.5);
  } else {
    s.mach = speed;
    k = 1.0 + s.mach * s.mach / 5.0;
    totalPressure = std::pow(k, 3.5);
    s.cas = CasOfTotalPressure(totalPressure, air.delta);
    s.tas = CasToTas(s.cas, air.delta, air.theta);
  }
  s.v = s.tas * kFtPerSecPerKt;
  // At Mach 0.8, k is 1.128; in standard air above the tropopause, 216.65 K becomes about 244.4 K,
  // or -28.8 deg C.
  s.tatCelsius = k * air.theta * kSeaLevelK - 273.15;
  s.deltaT = totalPressure * air.delta;
  s.thetaT = k * air.theta;
  const double m2 = s.mach * s.mach;
  if (isCas) {
    // 1 + P / Q - 0.1331841 M^2: the same value as 1 + 0.7 M^2 (P / (Q 0.7 M^2) - 0.190263)
    // without its division by M^2.
    const double p = totalPressure - 1.0;
    const double q = std::pow(k, 2.5);
    // Holding a CAS in a climb means gaining true airspeed, so the divisor exceeds 1: at Mach 0.8
    // below the switch altitude it is about 1 + 0.388 - 0.085 = 1.303.
    s.energyShare = h <= kEnergyShareSwitchFt ? 1.0 + p / q - kKineticShare * m2 : 1.0 + p / q;
  } else {
    // Holding a Mach while the air cools means losing true airspeed, which helps the climb: about
    // 0.915 at Mach 0.8. Above the switch altitude the divisor is 1.
    s.energyShare = h <= kEnergyShareSwitchFt ? 1.0 - kKineticShare * m2 : 1.0;
  }
  s.valid = std::isfinite(s.v) && s.v > 0.0;
  return s;
}

double LiftFactor(const PerformanceModel& model, double mach) {
  if (mach <= 0.0) return 1.0;
  const double f = PointListValue(model.liftMachTable, mach, 1.0);
  return f > 0.0 ? f : 1.0;
}

DragParts DragPartsAt(const PerformanceModel& model, const Atmosphere& air, double mach, double v) {
  DragParts d;
  d.q = 0.5 * air.density * v * v;
  // Parts returned early keep their defaults; DragOfParts repeats this test and returns 0 for
  // them, so the two conditions must stay alike.
  if (!(d.q > 0.0) || !(model.wingArea > 0.0)) return d;
  d.liftFactor = LiftFactor(model, mach);
  d.coefficient = DragCoefficient(mach, &model);
  return d;
}

double DragOfParts(const PerformanceModel& model, const DragParts& parts, double weightLb, double extraCd) {
  const double q = parts.q;
  if (!(q > 0.0) || !(model.wingArea > 0.0)) return 0.0;
  // Lift is taken equal to weight: 300000 lb at q = 200 on 3000 square feet needs a coefficient of
  // 0.5. The lift factor then scales only the induced drag, which is left out when the span term
  // is not positive.
  const double cl = weightLb / (q * model.wingArea);
  const double span = model.aspectRatio * geo::kPiTo9Places * model.oswaldEfficiency;
  const double ratio = cl / parts.liftFactor;
  const double cdi = span > 0.0 ? ratio * ratio / span : 0.0;
  const double cd = parts.coefficient + cdi + extraCd;
  return cd * q * model.wingArea;
}

double DragAt(const PerformanceModel& model, const Atmosphere& air, double mach, double v, double weightLb,
              double extraCd) {
  return DragOfParts(model, DragPartsAt(model, air, mach, v), weightLb, extraCd);
}

// Looks up both Mach columns once, so that each N1 afterwards costs only a search along the rows.
// thetaT must be above 0, since the ram term divides by its root.
NetThrustAtCondition::NetThrustAtCondition(const PerformanceModel& model, double mach, double tatCelsius,
                                           double deltaT, double thetaT, double v)
    : model_(model),
      thrust_(ThrustColumn(mach, tatCelsius, model)),
      fuelFlow_(FuelFlowColumn(mach, tatCelsius, model)),
      deltaT_(deltaT),
      speedOverGravity_(v / kGravityFtPerSec2),
      thetaTRoot_(std::sqrt(thetaT)) {}

double NetThrustAtCondition::operator()(double n1) const {
  const double gross = N1MachColumnValue(thrust_, n1) * model_.staticThrust * deltaT_;
  // Despite its name, fuelFlow_ enters here as a flow through the inlets: scaled by inlet area and
  // total conditions, then multiplied by v / g, it becomes the drag of taking in that air.
  const double ram =
      N1MachColumnValue(fuelFlow_, n1) * speedOverGravity_ * model_.inletArea * deltaT_ / thetaTRoot_;
  return model_.engineCount * (gross - ram);
}

double NetThrustAtCondition::WhereRising(double n1) const {
  double thrustValue = 0.0, fuelFlowValue = 0.0;
  N1MachColumnPairValues(thrust_, fuelFlow_, n1, thrustValue, fuelFlowValue);
  // The factors and their order match operator() so that both give the same bits; change the two
  // together.
  const double gross = thrustValue * model_.staticThrust * deltaT_;
  const double ram = fuelFlowValue * speedOverGravity_ * model_.inletArea * deltaT_ / thetaTRoot_;
  return model_.engineCount * (gross - ram);
}

bool NetThrustAtCondition::RisesWithN1() const {
  // WhereRising finds one row for both columns, which needs equal row counts and the same
  // temperature scaling.
  if (!thrust_.valid || !fuelFlow_.valid || thrust_.rows != fuelFlow_.rows ||
      thrust_.temperatureRoot != fuelFlow_.temperatureRoot)
    return false;
  const PerformanceTable& t = *thrust_.table;
  const PerformanceTable& f = *fuelFlow_.table;
  const int ti = thrust_.column, fi = fuelFlow_.column;
  const double th = thrust_.fraction, fh = fuelFlow_.fraction;
  const double grossScale = model_.staticThrust * deltaT_;
  const double ramScale = speedOverGravity_ * model_.inletArea * deltaT_ / thetaTRoot_;
  double before = 0.0, largest = 0.0, leastRise = 0.0;
  for (int r = 1; r < thrust_.rows; ++r) {
    // Row 1 holds the first key. The negated comparison also rejects repeated and NaN keys.
    if (t.grid[r][0] != f.grid[r][0] || (r > 1 && !(t.grid[r - 1][0] < t.grid[r][0]))) return false;
    const double gross = (t.grid[r][ti - 1] + th * (t.grid[r][ti] - t.grid[r][ti - 1])) * grossScale;
    const double ram = (f.grid[r][fi - 1] + fh * (f.grid[r][fi] - f.grid[r][fi - 1])) * ramScale;
    largest = std::max(largest, std::abs(gross) + std::abs(ram));
    const double net = gross - ram;
    if (!std::isfinite(net)) return false;
    // The first difference exists at row 2 and starts the minimum. With fewer than two keys
    // leastRise stays 0 and the answer is false.
    if (r == 2 || (r > 2 && net - before < leastRise)) leastRise = net - before;
    before = net;
  }
  // Net values of 10000, 20000 and 35000 have a least rise of 10000; with a largest term sum of
  // 50000 the threshold is only 0.05, enough to keep rounding from passing as a rise.
  return largest > 0.0 && leastRise > 1e-6 * largest;
}

double NetThrust(const PerformanceModel& model, double n1, double mach, double tat, double deltaT, double thetaT,
                 double v) {
  // Repeats the column lookups on each call; a loop over N1 at one condition should keep the
  // object instead.
  return NetThrustAtCondition(model, mach, tat, deltaT, thetaT, v)(n1);
}
