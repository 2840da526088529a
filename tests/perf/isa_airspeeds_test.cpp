// True airspeed in the standard atmosphere: the stated values, and agreement with
// an independent computation from SI constants through the troposphere.
#include <gtest/gtest.h>

#include <cmath>

#include "common/perf/isa_airspeeds.h"

namespace {

// Independent ISA, SI units.
constexpr double kT0 = 288.15;         // K
constexpr double kP0 = 101325.0;       // Pa
constexpr double kLapse = 0.0065;      // K/m
constexpr double kG0 = 9.80665;        // m/s^2
constexpr double kRAir = 287.05287;    // J/(kg K)
constexpr double kGamma = 1.4;
constexpr double kFootM = 0.3048;
constexpr double kKnotMs = 1852.0 / 3600.0;

double SiTemperature(double altitudeFt) { return kT0 - kLapse * altitudeFt * kFootM; }
double SiPressure(double altitudeFt) {
  return kP0 * std::pow(SiTemperature(altitudeFt) / kT0, kG0 / (kLapse * kRAir));
}

// Calibrated to true airspeed through the impact pressure (subsonic).
double SiCasToTasKt(double casKt, double temperatureK, double pressurePa) {
  const double a0 = std::sqrt(kGamma * kRAir * kT0);
  const double cas = casKt * kKnotMs;
  const double impact = kP0 * (std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0);
  const double mach = std::sqrt(5.0 * (std::pow(impact / pressurePa + 1.0, 2.0 / 7.0) - 1.0));
  return mach * std::sqrt(kGamma * kRAir * temperatureK) / kKnotMs;
}

TEST(IsaAirspeeds, StatedValues) {
  EXPECT_NEAR(IsaCasToTas(250.0, 0.0), 250.0, 0.01);
  EXPECT_NEAR(IsaMachToTas(0.8, 40000.0), 458.9, 0.05);
  EXPECT_NEAR(IsaMachToTas(0.8, 40000.0), 0.8 * 38.967854 * std::sqrt(216.65), 1e-9);
  EXPECT_NEAR(IsaMachToTas(0.5, 0.0), 0.5 * 661.4786, 0.01);
}

TEST(IsaAirspeeds, CasAgreesWithAnIndependentAtmosphereThroughTheTroposphere) {
  for (double altitude = 0.0; altitude <= 36000.0; altitude += 2000.0) {
    for (double cas : {120.0, 200.0, 250.0, 300.0, 340.0}) {
      const double expected = SiCasToTasKt(cas, SiTemperature(altitude), SiPressure(altitude));
      EXPECT_NEAR(IsaCasToTas(cas, altitude), expected, 0.05) << cas << " kt at " << altitude << " ft";
    }
  }
}

TEST(IsaAirspeeds, AboveTheTropopauseTheTroposphericPressureLawHoldsAtColdTemperature) {
  // Above 36089.24 ft the pressure still follows (1 - 6.8755856e-6 h)^5.2558797 (not
  // the isothermal law) while the temperature stays at 216.65 K.
  for (double altitude : {37000.0, 39000.0, 41000.0, 43000.0}) {
    const double pressurePa = kP0 * std::pow(1.0 - 6.8755856e-06 * altitude, 5.2558797);
    for (double cas : {200.0, 250.0, 280.0}) {
      const double expected = SiCasToTasKt(cas, 216.65, pressurePa);
      EXPECT_NEAR(IsaCasToTas(cas, altitude), expected, 0.05) << cas << " kt at " << altitude << " ft";
    }
  }
}

}  // namespace
