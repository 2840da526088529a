/*
 * Checks that ThrottlePositionForN1 undoes N1ForThrottlePosition on the tables of KeyedLeverModel.
 * The forward function turns a lever position into an N1, and the inverse, given the same Mach,
 * temperature and altitude, must return that lever. Further tests change their own copy of the
 * model or leave the table range, to pin down clamping, a missing Mach key and shortened tables.
 */
#include <gtest/gtest.h>

#include "acsys/perf/throttle_position_for_n1.h"
#include "common/perf/throttle_lever_model.h"
#include "lever_model_fixture.h"

namespace {

struct Flight {
  double mach;
  double celsius;
  double altitude;
};

class LeverRoundTrip : public ::testing::TestWithParam<Flight> {};

TEST_P(LeverRoundTrip, InverseReturnsTheLever) {
  const PerformanceModel m = KeyedLeverModel();
  const Flight f = GetParam();
  // 0, 14.2857 and 100 fall on or next to rows of the lever table; the others lie between rows and
  // exercise interpolation.
  for (double lever : {0.0, 3.0, 14.2857, 20.0, 37.5, 50.0, 63.0, 80.0, 99.0, 100.0}) {
    const double n1 = N1ForThrottlePosition(lever, f.mach, f.celsius, f.altitude, nullptr, nullptr, &m);
    EXPECT_NEAR(ThrottlePositionForN1(n1, f.mach, f.celsius, f.altitude, &m), lever, 1e-6)
        << "lever " << lever << " N1 " << n1;
  }
}

// Mach 0 and 0.8 sit on the keys of the two N1 columns, while 0.3 and 0.55 fall between them.
INSTANTIATE_TEST_SUITE_P(Flights, LeverRoundTrip,
                         ::testing::Values(Flight{0, 15, 0}, Flight{0.3, 30, 2000}, Flight{0.55, -10, 20000},
                                           Flight{0.8, -50, 37000}));

TEST(LeverModel, BelowSeaLevelOnlyTheInverseUsesTheNegativePressureTerm) {
  const PerformanceModel m = KeyedLeverModel();
  const double atSea = N1ForThrottlePosition(60, 0.2, 15, 0, nullptr, nullptr, &m);
  EXPECT_DOUBLE_EQ(N1ForThrottlePosition(60, 0.2, 15, -1000, nullptr, nullptr, &m), atSea);
  // The negative term raises every lever value, so less lever is needed.
  EXPECT_LT(ThrottlePositionForN1(atSea, 0.2, 15, -1000, &m), ThrottlePositionForN1(atSea, 0.2, 15, 0, &m));
}

TEST(LeverModel, InverseClampsToTheTableEnds) {
  const PerformanceModel m = KeyedLeverModel();
  // The N1 column for Mach 0 runs from 20 to 105, so 10 and 130 lie beyond its ends.
  EXPECT_DOUBLE_EQ(ThrottlePositionForN1(10, 0, 15, 0, &m), 0.0);
  EXPECT_DOUBLE_EQ(ThrottlePositionForN1(130, 0, 15, 0, &m), 100.0);
}

TEST(LeverModel, InverseWithoutMachKeyStaysFinite) {
  PerformanceModel m = KeyedLeverModel();
  // Both columns now have the key 0, so interpolating between them would divide by zero.
  m.thrustToN1Table.grid[0][2] = 0.0;
  // The forward function takes column 2 for any positive Mach; so does the inverse.
  const double n1 = N1ForThrottlePosition(50, 0.5, 15, 0, nullptr, nullptr, &m);
  EXPECT_NEAR(ThrottlePositionForN1(n1, 0.5, 15, 0, &m), 50, 1e-6);
}

TEST(LeverModel, ShortTablesEndAtTheirLastRow) {
  PerformanceModel m = KeyedLeverModel();
  // The row count includes the header row, so 6 leaves five data rows.
  m.thrustToN1Table.rows = 6;    // keys up to 40
  m.leverToThrustTable.rows = 5; // keys up to 0.428571
  const double n1 = N1ForThrottlePosition(30, 0, 15, 0, nullptr, nullptr, &m);
  EXPECT_NEAR(ThrottlePositionForN1(n1, 0, 15, 0, &m), 30, 1e-6);
  // N1 104 asks for more than the shortened tables hold, so the answer is the last lever key,
  // 0.428571, as a percentage.
  EXPECT_NEAR(ThrottlePositionForN1(104, 0, 15, 0, &m), 42.8571, 1e-9);
}

}  // namespace
