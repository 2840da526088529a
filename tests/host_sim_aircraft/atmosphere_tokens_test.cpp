// The air the stand-in aircraft shows in its tokens against a standard atmosphere
// written here from its SI definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "aircraft_fixture.h"
#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"
#include "common/sim/sim_tokens.h"

namespace {

// The standard atmosphere in SI units, troposphere and lower stratosphere.
struct IsaPoint {
  double tempK;
  double pressurePa;
};

IsaPoint Isa(double altitudeFt, double deviationK) {
  constexpr double kG0 = 9.80665, kMolarMass = 0.0289644, kGasConstant = 8.3144598, kLapse = 0.0065;
  constexpr double kT0 = 288.15, kP0 = 101325.0, kTropopauseM = 11000.0;
  const double h = altitudeFt * 0.3048;
  const double exponent = kG0 * kMolarMass / (kGasConstant * kLapse);
  if (h <= kTropopauseM) {
    const double t = kT0 - kLapse * h;
    return {t + deviationK, kP0 * std::pow(t / kT0, exponent)};
  }
  const double t11 = kT0 - kLapse * kTropopauseM;
  const double p11 = kP0 * std::pow(t11 / kT0, exponent);
  return {t11 + deviationK, p11 * std::exp(-kG0 * kMolarMass * (h - kTropopauseM) / (kGasConstant * t11))};
}

double SpeedOfSoundMps(double tempK) { return std::sqrt(1.4 * 287.05287 * tempK); }

TEST_F(AircraftTest, MachPressureAndTemperatureTokensFollowTheStandardAtmosphere) {
  struct Case {
    double altitudeFt;
    double casKt;
    double deviationC;
  };
  const Case cases[] = {{0, 150, 0},     {5000, 250, 0},  {10000, 250, 15}, {15000, 300, 0},
                        {20000, 300, 0}, {25000, 300, -10}, {30000, 280, 0}, {35000, 260, 0},
                        {36089, 260, 0}, {38000, 250, 5}, {41000, 240, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitudeFt);
    aircraft_->SetIsaDeviation(c.deviationC);
    StartInAir(47.0, -122.0, c.altitudeFt, c.casKt, 90.0);
    sim_.AdvanceToNextFrame();
    const IsaPoint isa = Isa(State().altitudeFt, c.deviationC);
    const double mach = State().trueAirspeedKt * 0.514444 / SpeedOfSoundMps(isa.tempK);
    EXPECT_NEAR(Token(simtoken::kMach) / 20480.0, mach, 1e-4);
    EXPECT_NEAR(Token(simtoken::kAmbientPressure) / 16384.0, isa.pressurePa / 101325.0,
                1e-4 * isa.pressurePa / 101325.0);
    EXPECT_NEAR(Token(simtoken::kOutsideAirTemperature), isa.tempK - 273.15, 0.01);
    EXPECT_NEAR(Token(simtoken::kInletTemperature) * 256.0, isa.tempK * (1.0 + 0.2 * mach * mach) - 273.15, 0.05);
  }
}

TEST_F(AircraftTest, CalibratedAirspeedOfTheStartHolds) {
  // The start converts CAS to TAS through the air at the altitude; the CAS read
  // back from Mach and pressure is the one asked for.
  StartInAir(47.0, -122.0, 31000.0, 290.0, 0.0);
  sim_.AdvanceToNextFrame();
  EXPECT_NEAR(State().calibratedAirspeedKt, 290.0, 0.05);
  EXPECT_GT(State().trueAirspeedKt, 450.0);
  EXPECT_EQ(Token(simtoken::kAltitudeFt), State().altitudeFt);
  EXPECT_NEAR(Token(simtoken::kAltitudeM), 31000.0 * 0.3048, 1e-6);
}

TEST_F(AircraftTest, WritesEveryTokenTheModulesReadOfIt) {
  const simtoken::TokenInfo tokens[] = {
      simtoken::kUtcSecond,        simtoken::kUtcHour,           simtoken::kUtcMinute,
      simtoken::kUtcDay,           simtoken::kOnGround,          simtoken::kMach,
      simtoken::kVerticalSpeed,    simtoken::kLatitude,          simtoken::kLongitude,
      simtoken::kAltitudeM,        simtoken::kAltitudeFt,        simtoken::kBank,
      simtoken::kMagneticHeading,  simtoken::kMagneticVariation, simtoken::kTrueHeading,
      simtoken::kEngine1Activity,  simtoken::kEngine2Activity,   simtoken::kFuelTank1,
      simtoken::kFuelTank3,        simtoken::kFuelTank2,         simtoken::kOutsideAirTemperature,
      simtoken::kWindEast,         simtoken::kWindNorth,         simtoken::kAmbientPressure,
      simtoken::kInletTemperature, simtoken::kEngine1Lever,      simtoken::kEngine1Egt,
      simtoken::kEngine2Lever,     simtoken::kEngine2Egt,        simtoken::kRadioAltitudeM,
      simtoken::kEngine1N1,        simtoken::kEngine1N2,         simtoken::kEngine1Thrust,
      simtoken::kEngine1FuelFlow,  simtoken::kEngine2N1,         simtoken::kEngine2N2,
      simtoken::kEngine2Thrust,    simtoken::kEngine2FuelFlow,   simtoken::kAngleOfAttack,
      simtoken::kMaxOperatingSpeed, simtoken::kPitchAttitude,    simtoken::kAltimeterSetting,
      simtoken::kFallbackAirspeed, simtoken::kGroundVelocity,    simtoken::kGroundVelocityNorth,
      simtoken::kGroundVelocityEast, simtoken::kFuelDensity,     simtoken::kEngine1Running,
      simtoken::kEngine2Running};
  StartInAir(47.0, -122.0, 10000.0, 250.0, 0.0);
  sim_.AdvanceToNextFrame();
  for (const simtoken::TokenInfo& token : tokens) {
    SCOPED_TRACE(token.id);
    ASSERT_EQ(sim_.Tokens().count(token.id), 1u);
    EXPECT_TRUE(std::isfinite(Token(token)));
  }
  EXPECT_NEAR(Token(simtoken::kLatitude) / 111130.40236, 47.0, 0.01);
  EXPECT_NEAR(Token(simtoken::kLongitude) / 781874922259.2, 360.0 - 122.0, 1e-9);  // west counts on past 180
}

// Calibrated airspeed (kt) of a Mach number at a pressure ratio, subsonic, from
// the compressible pitot formula with the sea-level speed of sound 661.4788 kt.
double CasOfMach(double mach, double delta) {
  const double impact = delta * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return 661.4788 * std::sqrt(5.0 * (std::pow(impact + 1.0, 1.0 / 3.5) - 1.0));
}

// The clean limit the aircraft keeps: 360 kt up to where Mach .86 is the lower,
// then Mach .86 as a CAS at the altitude, whatever the temperature (CAS and Mach
// depend on the pressure alone).
TEST_F(AircraftTest, MaxOperatingSpeedIsTheLowerOfVmoAndMmo) {
  struct Case {
    double altitudeFt, deviationC;
    bool machLimited;
  } cases[] = {{0, 0, false}, {10000, 15, false}, {24000, 0, false}, {29000, -10, true}, {35000, 0, true},
               {41000, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitudeFt);
    aircraft_->SetIsaDeviation(c.deviationC);
    StartInAir(47.0, -122.0, c.altitudeFt, 250.0, 90.0);
    sim_.AdvanceToNextFrame();
    const double delta = Isa(State().altitudeFt, 0.0).pressurePa / 101325.0;
    const double vmo = Token(simtoken::kMaxOperatingSpeed) / 128.0;
    // 0.05 kt: the two atmospheres agree to 1e-4 in pressure ratio.
    EXPECT_NEAR(vmo, std::min(360.0, CasOfMach(0.86, delta)), 0.05);
    if (c.machLimited) { EXPECT_LT(vmo, 359.0); }
    else EXPECT_EQ(vmo, 360.0);
  }
}

// Pitch is the flight path angle plus the angle of attack (nose down positive in
// token 77): nose up in a climb, lower in a descent than level, 0 parked.
TEST_F(AircraftTest, PitchTokenIsTheFlightPathPlusTheAngleOfAttack) {
  StartInAir(47.0, -122.0, 10000.0, 250.0, 0.0);
  sim_.AdvanceToNextFrame();
  const double level = -Token(simtoken::kPitchAttitude);
  EXPECT_NEAR(level, Token(simtoken::kAngleOfAttack) * 180.0 / M_PI, 1e-9);
  EXPECT_GT(level, 0.5) << "the wing needs some angle of attack";
  for (double rate : {2500.0, -2500.0}) {
    SCOPED_TRACE(rate);
    StartInAir(47.0, -122.0, 10000.0, 250.0, 0.0);
    aircraft_->CommandVerticalSpeed(rate, std::nullopt);
    Fly(20000);
    const double vsFps = Token(simtoken::kVerticalSpeed) * 0.7689 / 60.0;
    const double speedOfSoundKt = SpeedOfSoundMps(Token(simtoken::kOutsideAirTemperature) + 273.15) / 0.514444;
    const double tasFps = Token(simtoken::kMach) / 20480.0 * speedOfSoundKt * 1.6878098571;
    const double path = std::asin(vsFps / tasFps) * 180.0 / M_PI;
    const double pitch = -Token(simtoken::kPitchAttitude);
    EXPECT_NEAR(pitch, path + Token(simtoken::kAngleOfAttack) * 180.0 / M_PI, 1e-3);
    EXPECT_GT(std::fabs(pitch - level), 3.0) << "2500 ft/min at 250 kt is a path of about 4 degrees";
    EXPECT_EQ(pitch > level, rate > 0);
  }
  aircraft_->StartParked({{47.45, -122.31}, 163.0});
  Attach();
  sim_.AdvanceToNextFrame();
  EXPECT_EQ(Token(simtoken::kPitchAttitude), 0.0);
}

// The speeds over the ground (ft/s) are the air's velocity plus the wind's; the
// airspeed token is the CAS; the altimeter stays at standard, where pressure
// altitude is the altitude; each running engine shows it.
TEST_F(AircraftTest, GroundVelocityAirspeedAltimeterAndEngineTokens) {
  aircraft_->SetWindLayer({0.0, 250.0, 40.0});
  StartInAir(47.0, -122.0, 12000.0, 280.0, 30.0);
  sim_.AdvanceToNextFrame();
  const double speedOfSoundKt = SpeedOfSoundMps(Token(simtoken::kOutsideAirTemperature) + 273.15) / 0.514444;
  const double tasKt = Token(simtoken::kMach) / 20480.0 * speedOfSoundKt;
  const double heading = Token(simtoken::kTrueHeading) * M_PI / 180.0;
  const double eastKt = tasKt * std::sin(heading) + Token(simtoken::kWindEast) * 1.9394;
  const double northKt = tasKt * std::cos(heading) + Token(simtoken::kWindNorth) * 1.9394;
  constexpr double kFpsPerKt = 1.6878098571;
  EXPECT_NEAR(Token(simtoken::kGroundVelocityEast), eastKt * kFpsPerKt, 1e-3);
  EXPECT_NEAR(Token(simtoken::kGroundVelocityNorth), northKt * kFpsPerKt, 1e-3);
  EXPECT_NEAR(Token(simtoken::kGroundVelocity), std::hypot(eastKt, northKt) * kFpsPerKt, 1e-3);
  EXPECT_NEAR(Token(simtoken::kFallbackAirspeed),
              CasOfMach(Token(simtoken::kMach) / 20480.0, Token(simtoken::kAmbientPressure) / 16384.0), 0.05);
  EXPECT_NEAR(Token(simtoken::kFallbackAirspeed), 280.0, 0.05);
  EXPECT_EQ(Token(simtoken::kAltimeterSetting), 29.92);
  EXPECT_EQ(Token(simtoken::kEngine1Running), 1.0);
  EXPECT_EQ(Token(simtoken::kEngine2Running), 1.0);
  // Dry tanks stop the engines.
  for (int t = 0; t < 3; ++t) aircraft_->SetFuel(t, 0.0);
  Fly(1000);
  EXPECT_EQ(Token(simtoken::kEngine1Running), 0.0);
  EXPECT_EQ(Token(simtoken::kEngine2Running), 0.0);
}

TEST_F(AircraftTest, CompassTokensUseTheFmcsVariationModel) {
  struct Case {
    double lat, lon, heading;
  };
  const Case cases[] = {{47.45, -122.31, 10.0}, {51.5, -0.45, 350.0}, {-33.9, 151.2, 180.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    StartInAir(c.lat, c.lon, 10000.0, 250.0, c.heading);
    const double variation = RadToDeg(MagneticVariation(DegToRad(State().position.latitudeDeg),
                                                        DegToRad(State().position.longitudeDeg), 0.0,
                                                        JulianDay(89, 1, 1), IGRF_1995, nullptr));
    EXPECT_NEAR(Token(simtoken::kMagneticVariation), variation, 1e-12);
    EXPECT_EQ(Token(simtoken::kTrueHeading), c.heading);
    double magnetic = std::fmod(c.heading - variation + 360.0, 360.0);
    EXPECT_NEAR(Token(simtoken::kMagneticHeading), magnetic, 1e-9);
  }
}

}  // namespace
