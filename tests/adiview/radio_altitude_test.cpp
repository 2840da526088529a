// The radio altitude readout's rounding.
#include <gtest/gtest.h>

#include <limits>

#include "adiview/fma/radio_altitude.h"

namespace {

// The cases pin the edges: 125 stays at 120 but 126 gives 130, and 512 goes to 500 but 526 to 550.
// The ground cases fit rounding first, then taking off 6: 8 becomes 10, then 4.
TEST(RadioAltitudeReadoutTest, RoundsToTensThenFifties) {
  struct Case {
    double ra;
    bool onGround;
    int shown;
  } cases[] = {
      {123, false, 120}, {125, false, 120}, {126, false, 130}, {494, false, 490}, {499, false, 500}, {512, false, 500},
      {526, false, 550}, {1234, false, 1250}, {2500, false, 2500}, {8, true, 4}, {0, true, -6}, {-3, false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<int> v = RadioAltitudeReadout(c.ra, c.onGround);
    // Must end the test on failure, since dereferencing an empty optional below is undefined.
    ASSERT_TRUE(v.has_value()) << c.ra;
    EXPECT_EQ(*v, c.shown) << c.ra << (c.onGround ? " on the ground" : "");
  }
}

TEST(RadioAltitudeReadoutTest, NoReadoutAboveTheRangeOrForNonFiniteValues) {
  // 2500.5 is just past the 2500 that still reads out above; NaN makes a plain "greater than"
  // check false, so it needs its own case.
  for (double ra : {2500.5, 2600.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(RadioAltitudeReadout(ra, false).has_value()) << ra;
  // Far below the ground the value is limited, not converted out of range.
  EXPECT_EQ(RadioAltitudeReadout(-1e12, false), std::optional<int>(-9990));
}

}  // namespace
