/*
 * Converts calibrated airspeed to Mach through the impact pressure, then Mach to true airspeed
 * through the standard temperature at the altitude.
 */
#include "common/perf/isa_airspeeds.h"

#include <cmath>

namespace {

constexpr double kTropopauseFt = 36089.24;
constexpr double kSeaLevelPressureInHg = 29.92126;
constexpr double kSeaLevelSpeedOfSoundKt = 661.4786;
// Speed of sound (kt) per square root of the temperature in kelvin.
constexpr double kTasFactor = 38.967854;

double IsaCelsius(double altitudeFt) {
  return altitudeFt > kTropopauseFt ? -56.5 : 15.0 - 0.0019812 * altitudeFt;
}

}  // namespace

double IsaCasToTas(double casKt, double altitudeFt) {
  const double pressure =
      kSeaLevelPressureInHg * std::pow(1.0 - 6.8755856e-06 * altitudeFt, 5.2558797);
  const double ratio = casKt / kSeaLevelSpeedOfSoundKt;
  const double impact = (std::pow(0.2 * ratio * ratio + 1.0, 3.5) - 1.0) * kSeaLevelPressureInHg;
  // The sea-level impact pressure is set against the ambient pressure. At altitude 0 the two
  // powers cancel and the Mach is just casKt / 661.4786.
  const double mach = std::sqrt(5.0 * (std::pow(impact / pressure + 1.0, 0.2857142857142857) - 1.0));
  return IsaMachToTas(mach, altitudeFt);
}

double IsaMachToTas(double mach, double altitudeFt) {
  return std::sqrt(IsaCelsius(altitudeFt) + 273.15) * kTasFactor * mach;
}
