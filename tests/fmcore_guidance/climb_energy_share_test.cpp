// The energy share of a climb step against the aircraft's own kinematics: at
// a CAS held through the climb, the share of the climb's energy that goes
// into height is 1 / (1 + (V / g) dV/dh), dV/dh the rise of the true airspeed
// with height in the atmosphere the predictions fly in (the standard pressure
// by height, the day's temperature deviation), taken here by a central
// difference of the true airspeed itself.
#include <gtest/gtest.h>

#include <cmath>

#include "fmcore/guidance/climb_step_memo.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_step.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

constexpr double kDifferenceFt = 50.0;
constexpr double kStandardGravityFtPerSec2 = 9.80665 / 0.3048;
// A central difference over +-50 ft of a smooth speed: its own error is of
// the order of 1e-7 of the share; 1e-5 leaves room for the rounding.
constexpr double kShareTolerance = 1e-5;

class ClimbEnergyShare : public GuidanceTest {
 protected:
  // Air data as acsys publishes them at an altitude on a day `deviationC`
  // warmer than the standard atmosphere.
  void AirDataAt(double altitudeFt, double deviationC) {
    const double standardK = 288.15 - 0.0019812 * altitudeFt;
    airData_.altitude = altitudeFt;
    airData_.inversePressureRatio = 1.0 / std::pow(standardK / 288.15, 5.2558797);
    airData_.outsideAirTemperature = standardK + deviationC - 273.15;
  }
};

TEST_F(ClimbEnergyShare, HeldCasShareIsTheRiseOfTheTrueAirspeed) {
  struct Case {
    double deviationC, altitudeFt, cas;
  };
  const Case cases[] = {
      {30.0, 12000.0, 340.0}, {30.0, 22000.0, 300.0}, {0.0, 12000.0, 340.0},
      {0.0, 22000.0, 300.0},  {-30.0, 12000.0, 340.0}, {-30.0, 22000.0, 300.0},
  };
  PerfRecord& p = m_.perfAct;
  p.climbRestrictionAltitude = p.climbRestrictionSpeed = 0;
  p.climbTransitionAltitude = p.climbTransitionSpeed = 0;
  p.climbSpeedCapActive = 0;
  p.climbMach = 0.95f;  // no crossover below FL250 at these speeds
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ISA" << c.deviationC << " " << c.altitudeFt << " ft " << c.cas << " kt");
    p.climbCas = static_cast<int32_t>(c.cas);
    AirDataAt(c.altitudeFt, c.deviationC);
    const SegmentPointParts parts = ClimbStepParts(p, c.altitudeFt, &systems_, nullptr, WindLeg{});
    ASSERT_TRUE(parts.valid);
    const auto tasFps = [&](double h) { return SpeedStateAt(c.cas, h, AtmosphereAt(h, c.deviationC)).v; };
    const double v = tasFps(c.altitudeFt);
    const double rise = (tasFps(c.altitudeFt + kDifferenceFt) - tasFps(c.altitudeFt - kDifferenceFt)) /
                        (2.0 * kDifferenceFt);
    EXPECT_NEAR(parts.energyShare, 1.0 + v / kStandardGravityFtPerSec2 * rise, kShareTolerance);
  }
}

}  // namespace
