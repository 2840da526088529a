/*
 * Converts between CAS, Mach and TAS through impact pressure, with delta and theta as the pressure
 * and temperature ratios to sea level. CasToMach and CasToTas share CasExpansion, so a caller can
 * compute it once and derive both. Powers go through perf::Pow, so the math policy applies to
 * them.
 */
#include "common/perf/speed_conversions.h"

#include <cmath>

#include "common/perf/math_policy.h"

namespace {

constexpr double kTwoSevenths = 0.2857142857142857;
constexpr double kCasFactor = 1479.111;  // a0 x sqrt(5)

// ((1 + (V/a0)^2 / 5)^3.5 - 1): impact pressure over static pressure at sea level.
double ImpactPressureRatio(double cas) {
  const double m = cas / kSeaLevelSpeedOfSoundKt;
  return perf::Pow(1.0 + m * m / 5.0, 3.5) - 1.0;
}

}  // namespace

double TemperatureRatio(double celsius) { return (celsius + 273.15) / 288.15; }

double PressureRatio(double h) {
  if (h > kTropopauseFt) {
    // The exponential law takes over from the power law at the tropopause, where both give about
    // 0.2234.
    return std::exp(-4.806346e-05 * (h - kTropopauseFt)) * 6.6832396 / 29.92126;
  }
  return perf::Pow(1.0 - 6.8755856e-06 * h, 5.2558797);
}

double MachToCas(double mach, double delta) {
  return CasOfTotalPressure(perf::Pow(1.0 + mach * mach / 5.0, 3.5), delta);
}

double CasOfTotalPressure(double totalPressureRatio, double delta) {
  const double qc = (totalPressureRatio - 1.0) * delta;
  return kCasFactor * std::sqrt(perf::Pow(qc + 1.0, kTwoSevenths) - 1.0);
}

double CasExpansion(double cas, double delta) {
  // delta is a divisor here and must be above 0.
  return perf::Pow(ImpactPressureRatio(cas) / delta + 1.0, kTwoSevenths) - 1.0;
}

double MachOfCasExpansion(double expansion) { return std::sqrt(5.0 * expansion); }

// Mach is sqrt(5 x expansion) and the speed of sound grows with sqrt(theta), so a0 x sqrt(5) is
// the only constant needed.
double TasOfCasExpansion(double expansion, double theta) { return kCasFactor * std::sqrt(expansion * theta); }

double CasToMach(double cas, double delta) { return MachOfCasExpansion(CasExpansion(cas, delta)); }

double CasToTas(double cas, double delta, double theta) {
  return TasOfCasExpansion(CasExpansion(cas, delta), theta);
}

double TasToMach(double tas, double theta) {
  return tas / (std::sqrt(theta) * kSeaLevelSpeedOfSoundKt);
}
