#include <gtest/gtest.h>

#include <cmath>

#include "common/sim/sim_tokens.h"
#include "services_fixture.h"

namespace {

constexpr double kSpeedOfSound = 661.4786;

// Calibrated airspeed from the compressible pitot relations, written out here.
double PitotCas(double mach, double delta) {
  const double qc = (std::pow(1 + 0.2 * mach * mach, 3.5) - 1) * delta;
  return kSpeedOfSound * std::sqrt(5 * (std::pow(qc + 1, 2.0 / 7.0) - 1));
}

class AirDataTest : public ServicesTest {
 protected:
  void SetFlight(double mach, double pressure, double oat, double altitude) {
    panel_.SetToken(simtoken::kMach, mach * 20480);
    panel_.SetToken(simtoken::kAmbientPressure, pressure);
    panel_.SetToken(simtoken::kOutsideAirTemperature, oat);
    panel_.SetToken(simtoken::kAltitudeFt, altitude);
  }
};

TEST_F(AirDataTest, RecordEqualsHandComputedValues) {
  model_.emptyWeight = 180000;
  model_.payloadTotal = 40000;
  SetFlight(0.8, 8192, -30, 18000);
  panel_.SetToken(simtoken::kOnGround, 0);
  panel_.SetToken(simtoken::kInletTemperature, -2.0 / 256);
  panel_.SetToken(simtoken::kRadioAltitudeM, 300);
  panel_.SetToken(simtoken::kFuelTank1, 1000);
  panel_.SetToken(simtoken::kFuelTank3, 2000);
  panel_.SetToken(simtoken::kFuelTank2, 3000);
  panel_.SetToken(simtoken::kEngine1Thrust, 21000);
  panel_.SetToken(simtoken::kEngine2Thrust, 20500);
  panel_.SetToken(simtoken::kAngleOfAttack, 0.05);
  Tick();

  const double theta = 243.15 / 288.15;
  EXPECT_DOUBLE_EQ(air_.mach, 0.8);
  EXPECT_DOUBLE_EQ(air_.inversePressureRatio, 2.0);
  EXPECT_NEAR(air_.density, 2116.2166 / 2 / (243.15 * 3089.81), 1e-12);
  EXPECT_NEAR(air_.temperatureRatio, theta, 1e-12);
  EXPECT_NEAR(air_.totalTemperatureRatio, theta * 1.128, 1e-12);
  EXPECT_NEAR(air_.totalPressureRatio, std::pow(1.128, 3.5) * 0.5, 1e-12);
  EXPECT_NEAR(air_.trueAirspeed, std::sqrt(theta) * 0.8 * kSpeedOfSound, 1e-9);
  EXPECT_NEAR(air_.calibratedAirspeed, PitotCas(0.8, 0.5), 0.05);
  EXPECT_NEAR(air_.radioAltitude, 300 / 0.3048 - 17, 1e-9);
  EXPECT_NEAR(air_.grossWeight, (40000 + 180000 + 6000 * 6.7) / 1000, 1e-9);
  EXPECT_EQ(air_.onGround, 0);
  EXPECT_EQ(air_.altitude, 18000);
  EXPECT_EQ(air_.outsideAirTemperature, -30);
  EXPECT_DOUBLE_EQ(air_.inletTemperature, -2);
  EXPECT_EQ(air_.totalThrust, 41500);
  EXPECT_EQ(air_.angleOfAttack, 0.05);
  EXPECT_EQ(air_.accelerationFactor, 1.0);

  systems_.payloadOverride = 25000;  // the systems module's payload wins when set
  Tick();
  EXPECT_NEAR(air_.grossWeight, (25000 + 180000 + 6000 * 6.7) / 1000, 1e-9);
}

TEST_F(AirDataTest, CalibratedAirspeedIsClampedAt450) {
  struct Case {
    double mach, pressure, expected;
  };
  const Case cases[] = {
      {0.3, 16384, PitotCas(0.3, 1.0)},
      {0.6, 16384, PitotCas(0.6, 1.0)},
      {0.9, 16384, 450.0},
      {1.2, 16384, 450.0},
  };
  for (const Case& c : cases) {
    SetFlight(c.mach, c.pressure, 15, 1000);
    Tick();
    EXPECT_NEAR(air_.calibratedAirspeed, c.expected, 0.05) << c.mach;
  }
}

TEST_F(AirDataTest, AccelerationFactorFromTheLastTicks) {
  panel_.SetToken(simtoken::kOnGround, 0);
  // Climbing 10 ft and gaining 0.001 Mach a tick at ISA sea-level temperature.
  for (int i = 0; i < 12; ++i) {
    SetFlight(0.4 + 0.001 * i, 16384, 15, 5000 + 10 * i);
    Tick();
  }
  const double v = 0.411 * kSpeedOfSound * 1.6878056;
  const double dv = 0.001 * kSpeedOfSound * 1.6878056;
  EXPECT_NEAR(air_.accelerationFactor, 1 + v / 32.2 * dv / 10, 1e-9);

  for (int i = 0; i < 12; ++i) {  // level: the factor is 1
    SetFlight(0.45, 16384, 15, 6000);
    Tick();
  }
  EXPECT_EQ(air_.accelerationFactor, 1.0);
}

TEST_F(AirDataTest, TickEndsWhenInTheAirAtMachZero) {
  panel_.SetToken(simtoken::kOnGround, 0);
  SetFlight(0.0, 16384, 15, 0);
  air_.calibratedAirspeed = 123;
  systems_.engineN1[0] = 42;
  Tick();
  EXPECT_EQ(air_.calibratedAirspeed, 123);  // speeds are not refreshed
  EXPECT_EQ(systems_.engineN1[0], 42);      // nor the engines
  EXPECT_EQ(air_.temperatureRatio, 1.0);    // the part before the end is
}

TEST_F(AirDataTest, EmptyModelAndDegenerateFlightGiveFiniteValues) {
  struct Case {
    double mach, pressure, oat, bank;
  };
  const Case cases[] = {{0.0, 16384, 15, 0}, {0.5, 16384, -273.15, 0}, {0.5, 8000, 15, 90},
                        {0.7, -100, 15, 0}};
  for (const Case& c : cases) {
    SetFlight(c.mach, c.pressure, c.oat, 30000);
    panel_.SetToken(simtoken::kBank, c.bank);
    panel_.SetToken(simtoken::kEngine1Thrust, 30000);
    Tick();
    const double* values = reinterpret_cast<const double*>(&air_);
    for (size_t i = 0; i < sizeof air_ / sizeof(double); ++i)
      EXPECT_TRUE(std::isfinite(values[i])) << "double " << i << " at Mach " << c.mach;
    EXPECT_EQ(air_.trim, 0.0);  // no wing, no elevator
    for (float n1 : systems_.engineN1) EXPECT_TRUE(std::isfinite(n1));
  }
}

}  // namespace
