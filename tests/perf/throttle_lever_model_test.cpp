/*
 * Runs a small hand-made performance model through the two-step lookup from throttle lever to
 * thrust and from thrust to corrected N1. Each case supplies lever, Mach and altitude, and the
 * test checks both intermediate outputs as well as the returned N1. Separate tests cover an
 * all-zero or null model and the sign of the pressure term.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/acsys/performance_model.h"
#include "common/perf/speed_conversions.h"
#include "common/perf/throttle_lever_model.h"

namespace {

// Lever rows 1-3 at 0, 0.5, 1 (corrected thrust 0/50/100 at sea level, 0/40/80 at
// the pressure term 1); thrust rows 1-3 at 0, 50, 100 (corrected N1 20/70/100 at
// Mach 0 and 30/80/110 at Mach 0.8).
PerformanceModel LeverModel() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  PerformanceTable& lever = m.leverToThrustTable;
  // Four rows are the key row 0 plus three data rows; the three columns likewise count the key
  // column 0.
  lever.rows = 4;
  lever.columns = 3;
  const double leverRows[3][3] = {{0, 0, 0}, {0.5, 50, 40}, {1, 100, 80}};
  PerformanceTable& thrust = m.thrustToN1Table;
  thrust.rows = 4;
  thrust.columns = 3;
  // Only the last Mach key needs writing, as the first one, 0, comes from the memset.
  thrust.grid[0][2] = 0.8;
  const double thrustRows[3][3] = {{0, 20, 30}, {50, 70, 80}, {100, 100, 110}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      lever.grid[r + 1][c] = leverRows[r][c];
      thrust.grid[r + 1][c] = thrustRows[r][c];
    }
  }
  return m;
}

// The lever is given in percent while the table keys run from 0 to 1, so lever 25 is key 0.25,
// halfway between the first two rows: thrust 25.
struct LeverCase {
  const char* name;
  double lever;
  double mach;
  double altitude;
  double expectedThrust;
  double expectedCorrectedN1;
};

class LeverToN1 : public ::testing::TestWithParam<LeverCase> {};

TEST_P(LeverToN1, FollowsBothTables) {
  const PerformanceModel m = LeverModel();
  const LeverCase& c = GetParam();
  const double t = 30.0;
  // Starts at -1, a value no case expects, so an output left unwritten shows up.
  double n1 = -1;
  double thrust = -1;
  const double result = N1ForThrottlePosition(c.lever, c.mach, t, c.altitude, &n1, &thrust, &m);
  EXPECT_NEAR(thrust, c.expectedThrust, 1e-9);
  EXPECT_NEAR(n1, c.expectedCorrectedN1, 1e-9);
  // The returned N1 is the corrected one multiplied by the square root of the temperature ratio at
  // 30 C.
  EXPECT_NEAR(result, c.expectedCorrectedN1 * std::sqrt(TemperatureRatio(t)), 1e-9);
}

const double kK10000 = (1 / PressureRatio(10000) - 1) / 21.75;

// For HalfLeverHalfMachKey, thrust 25 gives 45 at Mach 0 and 55 at Mach 0.8; Mach 0.4 lies midway,
// so 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeverToN1,
    ::testing::Values(
        // Lever 0 at sea level and Mach 0: row 1 of both tables.
        LeverCase{"IdleSeaLevel", 0, 0, 0, 0, 20},
        LeverCase{"HalfLeverHalfMachKey", 25, 0.4, 0, 25, 45 + 0.5 * 10},
        LeverCase{"FullLeverAboveMachKey", 100, 0.9, 0, 100, 110},
        LeverCase{"PressureTermBlendsColumns", 100, 0, 10000, 100 - 20 * kK10000, 100 - 30 * (20 * kK10000) / 50},
        // Below sea level the pressure term is raised to 0.
        LeverCase{"BelowSeaLevelUsesSeaLevel", 50, 0, -1000, 50, 70},
        // Above the highest key the last row holds.
        LeverCase{"LeverAboveTopKey", 150, 0, 0, 100, 100}),
    [](const auto& info) { return info.param.name; });

TEST(LeverModel, EmptyModelGivesZeros) {
  PerformanceModel empty;
  std::memset(&empty, 0, sizeof empty);
  double n1 = -1;
  double thrust = -1;
  for (double lever : {-10.0, 0.0, 50.0, 100.0}) {
    EXPECT_EQ(N1ForThrottlePosition(lever, 0.5, 15, 20000, &n1, &thrust, &empty), 0.0);
    EXPECT_EQ(n1, 0.0);
    EXPECT_EQ(thrust, 0.0);
  }
  // With a null model and null outputs the call must still return 0.
  EXPECT_EQ(N1ForThrottlePosition(50, 0.5, 15, 20000, nullptr, nullptr, nullptr), 0.0);
}

TEST(LeverModel, PressureTermIsZeroAtSeaLevelAndNegativeBelow) {
  // The term itself goes negative below sea level; the raising to 0 is expected of
  // N1ForThrottlePosition.
  EXPECT_NEAR(LeverPressureTerm(0), 0.0, 1e-15);
  EXPECT_LT(LeverPressureTerm(-1000), 0.0);
  EXPECT_GT(LeverPressureTerm(40000), 0.0);
}

}  // namespace
