/*
 * Computes air properties from altitude and converts between Mach and calibrated airspeed.
 * Temperature and pressure come from a two-part standard profile split at the tropopause, and
 * AirAt combines them with the deviation into one AirState. The two speed conversions need only
 * its pressure ratio.
 */
#include "host/sim/aircraft/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace sim::aircraft {

// Both branches meet at the tropopause: 288.15 K less 71.5 K of lapse is 216.65 K.
double StandardTemperatureK(double altitudeFt) {
  return altitudeFt < kTropopauseFt ? kSeaLevelTempK - kLapseRateKPerFt * altitudeFt : kTropopauseTempK;
}

double StandardPressureRatio(double altitudeFt) {
  // Exponent g / (R L) of the troposphere; an exponential above it.
  constexpr double kExponent = 5.25588;
  constexpr double kScaleHeightFt = 20805.8;
  if (altitudeFt < kTropopauseFt) return std::pow(StandardTemperatureK(altitudeFt) / kSeaLevelTempK, kExponent);
  const double atTropopause = std::pow(kTropopauseTempK / kSeaLevelTempK, kExponent);
  // At the tropopause the exponential is 1, so the pressure joins the lower branch without a step.
  return atTropopause * std::exp(-(altitudeFt - kTropopauseFt) / kScaleHeightFt);
}

AirState AirAt(double altitudeFt, double isaDeviationC) {
  AirState a;
  const double tempK = StandardTemperatureK(altitudeFt) + isaDeviationC;
  // Taken from the altitude alone; the deviation reaches density and speed of sound through tempK.
  a.delta = StandardPressureRatio(altitudeFt);
  a.theta = tempK / kSeaLevelTempK;
  a.oatC = tempK - 273.15;
  a.densitySlugFt3 = kSeaLevelPressurePsf * a.delta / (tempK * kGasConstantFtLbfPerSlugK);
  a.speedOfSoundKt = kSeaLevelSpeedOfSoundKt * std::sqrt(a.theta);
  return a;
}

double CasFromMach(double mach, double delta) {
  const double impact = std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0;  // qc / p
  const double ratio = impact * delta + 1.0;                           // qc / p0 + 1
  return kSeaLevelSpeedOfSoundKt * std::sqrt(5.0 * (std::pow(ratio, 1.0 / 3.5) - 1.0));
}

double MachFromCas(double casKt, double delta) {
  const double c = casKt / kSeaLevelSpeedOfSoundKt;
  const double impact = std::pow(1.0 + 0.2 * c * c, 3.5) - 1.0;  // qc / p0
  // The floor keeps the division finite when the pressure ratio reaches zero.
  const double ratio = impact / std::max(delta, 1e-9) + 1.0;     // qc / p + 1
  return std::sqrt(5.0 * (std::pow(ratio, 1.0 / 3.5) - 1.0));
}

}  // namespace sim::aircraft
