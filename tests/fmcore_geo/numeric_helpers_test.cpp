/*
 * Pins the edge behaviour of small numeric functions: rounding, standard temperature, clock
 * format, Julian days and angle conversion. Several differ on purpose from the usual library
 * result, so replacing one with a standard call can fail here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "fmcore/nav/geodesy.h"

namespace {

// A half goes to the odd neighbour, so 2.5 and 3.5 both give 3. std::round would give 4 for 3.5,
// and rounding to even would give 2 for 2.5.
TEST(RoundToNearest, TiesGoToTheOddNeighbour) {
  struct Case { double x; int expected; };
  const Case cases[] = {
      {2.5, 3},   {3.5, 3},   {-2.5, -3}, {-3.5, -3}, {0.5, 1},  {-0.5, -1}, {4.5, 5},
      {2.4999, 2}, {2.5001, 3}, {-1.2, -1}, {-1.7, -2}, {7.0, 7},  {0.0, 0},   {1e6 + 0.5, 1000001},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToNearest(c.x), c.expected) << c.x;
}

// Converting an out-of-range double or a NaN to int is undefined in C++, so these inputs must be
// dealt with before the conversion.
TEST(RoundToNearest, OutOfRangeSaturatesAndNanIsZero) {
  EXPECT_EQ(RoundToNearest(1e300), INT_MAX);
  EXPECT_EQ(RoundToNearest(-1e300), INT_MIN);
  EXPECT_EQ(RoundToNearest(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(RoundToNearest(std::nan("")), 0);
}

TEST(IsaTemperature, LapseRateUpToTheTropopause) {
  EXPECT_FLOAT_EQ(IsaTemperature(0), 15.0f);
  EXPECT_FLOAT_EQ(IsaTemperature(10000), 15.0f - 19.812f);
  // The slope is 0.0019812 degrees per foot: 15 - 36089 * 0.0019812 = -56.4995. One foot higher it
  // would pass -56.5, where the value is held.
  EXPECT_NEAR(IsaTemperature(36089), -56.4995, 1e-4);
  EXPECT_LT(IsaTemperature(36089), -56.499f);
  EXPECT_GT(IsaTemperature(36089), -56.5f);
  EXPECT_EQ(IsaTemperature(36090), -56.5f);
  EXPECT_EQ(IsaTemperature(45000), -56.5f);
}

// The result is hours times 100 plus minutes: 25.5 wraps to 1.5 hours, which is 1 h 30 min, or
// 130. The carry comes after the wrap, so 23 h 59.6 min reads 2400 and not 0.
TEST(HoursToHhmm, WrapsAndCarries) {
  struct Case { float hours; float expected; float tolerance; };
  const Case cases[] = {
      {25.5f, 130.0f, 1e-3f},
      {1.2583f, 115.5f, 0.01f},
      {0.0f, 0.0f, 0.0f},
      {23.0f + 59.6f / 60, 2400.0f, 0.0f},   // 59.5 minutes and more carry
      {10.0f + 59.4f / 60, 1059.4f, 0.01f},  // minutes below that are not rounded
      {48.25f, 15.0f, 1e-3f},
      {-1.0f, 2300.0f, 1e-3f},               // a time before midnight wraps too
  };
  for (const Case& c : cases) EXPECT_NEAR(HoursToHhmm(c.hours), c.expected, c.tolerance) << c.hours;
}

// Two-digit years turn over at 50: 50 is 1950 and 49 is 2049. The last two rows check that 2000
// has a 29 February.
TEST(JulianDay, DocumentedDates) {
  struct Case { int yy, month, day, expected; };
  const Case cases[] = {
      {0, 1, 1, 2451545},  {89, 1, 1, 2447528}, {7, 6, 30, 2454282}, {85, 1, 1, 2446067},
      {90, 1, 1, 2447893}, {95, 1, 1, 2449719}, {50, 1, 1, 2433283}, {49, 12, 31, 2469807},
      {0, 2, 29, 2451604}, {0, 3, 1, 2451605},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JulianDay(c.yy, c.month, c.day), c.expected) << c.yy << "-" << c.month << "-" << c.day;
}

TEST(AngleUnits, DegToRadUsesItsOwnPi) {
  // The constant is about seven rounding steps below the double nearest to pi, and this comparison
  // allows four, so switching to the library's pi fails.
  EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.14159265358979);
  EXPECT_DOUBLE_EQ(RadToDeg(3.14159265358979), 180.0);
  EXPECT_NEAR(RadToDeg(DegToRad(-122.31)), -122.31, 1e-12);
}

}  // namespace
