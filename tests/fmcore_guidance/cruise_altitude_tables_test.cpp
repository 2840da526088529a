// Optimum and maximum altitude and the step climb distance over their fixed
// tables: rows, midpoints, clamped ends, the short-trip table on the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "fmcore/guidance/cruise_altitude_tables.h"

namespace {

struct OptMaxCase {
  float weightLb;
  float tripNm;
  int onGround;
  float optimum;
  float maximum;
};

class OptMaxAltitudeTable : public ::testing::TestWithParam<OptMaxCase> {};

TEST_P(OptMaxAltitudeTable, FillsBothAltitudes) {
  const OptMaxCase& c = GetParam();
  float optimum = -1.0f;
  float maximum = -1.0f;
  LookupOptMaxAltitude(c.weightLb, c.tripNm, &optimum, &maximum, c.onGround);
  EXPECT_NEAR(optimum, c.optimum, 1e-4);
  EXPECT_NEAR(maximum, c.maximum, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OptMaxAltitudeTable,
    ::testing::Values(
        // The 300 row of the first table, and of the second with the flag.
        OptMaxCase{300000, kNoTripDistanceNm, 0, 362, 413},
        OptMaxCase{300000, kNoTripDistanceNm, 1, 366, 417},
        // Short trip on the ground: halfway between the 320 and 280 rows at 100 nm
        // (163.5), times 50 / 100.
        OptMaxCase{300000, 50, 1, 81.75f, 81.75f},
        // The same trip in the air takes the first long table.
        OptMaxCase{300000, 50, 0, 362, 413},
        // Short-trip columns: 400 row halfway between 150 and 250 nm; 300 nm and
        // beyond leave the short table.
        OptMaxCase{400000, 200, 1, 224, 224},
        OptMaxCase{200000, 275, 1, 427.5f, 427.5f},
        OptMaxCase{400000, 300, 1, 305, 359},
        // Halfway between rows, and the clamped ends.
        OptMaxCase{310000, kNoTripDistanceNm, 0, 355, 406.5f},
        OptMaxCase{450000, kNoTripDistanceNm, 0, 290, 343},
        OptMaxCase{150000, kNoTripDistanceNm, 1, 431, 431},
        OptMaxCase{450000, 120, 1, 152, 152}));

struct StepCase {
  float weightLb;
  float fuelFlow;
  float groundSpeed;
  int altitude;
  int step;
  float distance;
};

class StepClimbTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepClimbTable, DistanceToTheStep) {
  const StepCase& c = GetParam();
  const float d = StepClimbDistance(c.weightLb, c.fuelFlow, c.groundSpeed, c.altitude, c.step);
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_NEAR(d, c.distance, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StepClimbTable,
    ::testing::Values(
        // 35000 ft with 4000 ft steps looks at level 370: limit 290,000 lb.
        StepCase{290000, 10, 480, 35000, 4000, 0},
        StepCase{300000, 10, 480, 35000, 4000, 480},
        // 2000 ft steps from 35000 ft: level 360, halfway between 290 and 318.
        StepCase{304000, 10, 500, 35000, 2000, 0},
        StepCase{305000, 10, 500, 35000, 2000, 50},
        // Levels off the table take its end rows.
        StepCase{215000, 8, 450, 43000, 4000, 0},
        StepCase{411000, 10, 450, 25000, 2000, 45},
        // The step can be made now whatever the fuel flow.
        StepCase{280000, 0, 480, 35000, 4000, 0},
        StepCase{280000, -3, 480, 35000, 4000, 0}));

// Fault pinned: no fuel flow (0 or negative) above the weight limit divided by
// zero (or gave a negative distance); the step now lies beyond any route.
TEST(StepClimbDistance, AboveTheLimitWithoutFuelFlowIsFarButFinite) {
  for (float fuelFlow : {0.0f, -2.5f}) {
    const float d = StepClimbDistance(300000, fuelFlow, 480, 35000, 4000);
    EXPECT_TRUE(std::isfinite(d)) << fuelFlow;
    EXPECT_EQ(d, kStepNeverReachedNm) << fuelFlow;
  }
}

}  // namespace
