// Ground speed from the ground velocity, or from the true airspeed and the wind.
#include <gtest/gtest.h>

#include <limits>

#include "adiview/frame/derived_air_data.h"

namespace {

TEST(GroundSpeedTest, GroundVelocityOnTheGroundElseAirspeedAndWind) {
  struct Case {
    bool onGround;
    double groundVelocityFps;
    std::optional<double> tas;
    double heading, windEast, windNorth;
    double knots;
  } cases[] = {
      {true, 10, std::nullopt, 0, 0, 0, 6.0},     // no air data needed on the ground
      {true, 10, 300.0, 0, 50, 50, 6.0},
      {false, 10, 200.0, 90, 0, 0, 200.0},
      {false, 0, 200.0, 0, 0, 10, 219.394},       // wind from behind adds 19.394 kt
      {false, 0, 200.0, 90, -10, 0, 180.606},     // headwind on an east heading
      {false, 0, 0.0, 0, 3, 4, 9.697},            // the wind alone
  };
  for (const Case& c : cases) {
    GroundSpeedInputs in{c.onGround, c.groundVelocityFps, c.tas, c.heading, c.windEast, c.windNorth};
    const std::optional<double> gs = GroundSpeedKnots(in);
    ASSERT_TRUE(gs.has_value());
    EXPECT_NEAR(*gs, c.knots, 1e-6) << "heading " << c.heading << " wind " << c.windEast << "/" << c.windNorth;
  }
}

TEST(GroundSpeedTest, NoneInTheAirWithoutAirspeedOrForNonFiniteInputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(GroundSpeedKnots({false, 10, std::nullopt, 90, 0, 0}).has_value());
  EXPECT_FALSE(GroundSpeedKnots({false, 0, nan, 90, 0, 0}).has_value());
  EXPECT_FALSE(GroundSpeedKnots({true, nan, 200.0, 90, 0, 0}).has_value());
}

}  // namespace
