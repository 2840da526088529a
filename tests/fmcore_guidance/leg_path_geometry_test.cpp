// The leg path geometry: course differences and arcs, bank limits and turn
// banks, the holding speed table and the turn anticipation test.
#include <gtest/gtest.h>

#include "common/systems/autoflight_record.h"
#include "fmcore/guidance/leg_path_geometry.h"

namespace {

TEST(LegPathGeometry, SignedCourseDifference) {
  struct Case {
    double a, b;
    int32_t dir;
    double expect;
  };
  const Case cases[] = {{350, 10, 0, 20},  {10, 350, 0, -20}, {350, 10, 2, -340},
                        {10, 350, 1, 340}, {90, 270, 0, 180}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " dir " << c.dir);
    EXPECT_DOUBLE_EQ(SignedCourseDifference(c.a, c.b, c.dir), c.expect);
  }
}

TEST(LegPathGeometry, InArcCountsItsBoundsInside) {
  struct Case {
    double a, b, c;
    int32_t expect;
  };
  const Case cases[] = {{300, 60, 0, 1},   {60, 300, 0, 0},   {300, 60, 300, 1}, {300, 60, 60, 1},
                        {300, 60, 180, 0}, {60, 300, 60, 1},  {60, 300, 300, 1}, {60, 300, 61, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " " << c.c);
    EXPECT_EQ(InArc(c.a, c.b, c.c), c.expect);
  }
}

TEST(LegPathGeometry, TurnBankLimitBySelectorModeAndHeight) {
  struct Case {
    int32_t selector, rollMode;
    double radioAltitude;
    float expect;
  };
  const Case cases[] = {
      {0, 1, 5000, 25}, {2, 1, 5000, 10}, {5, 1, 5000, 25}, {2, 3, 5000, 25},  // LNAV flies AUTO
      {2, 8, 5000, 30}, {2, 8, 100, 30},  {0, 1, 150, 5},
      {9, 1, 5000, 25}, {-1, 1, 5000, 25},  // out-of-range selectors fly AUTO
      {1, 1, 5000, 5},  {4, 1, 5000, 20},  {2, 4, 5000, 25},  // LOC flies AUTO too
      {3, 3, 150, 5},                                          // LNAV below 200 ft
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.selector << " mode " << c.rollMode);
    AutoflightRecord af{};
    af.bankLimit = c.selector;
    af.rollMode = c.rollMode;
    af.radioAltitude = c.radioAltitude;
    EXPECT_EQ(TurnBankLimit(&af, 250.0f), c.expect);
  }
}

TEST(LegPathGeometry, BankForCourseChange) {
  struct Case {
    float limit, speed;
    double a, b;
    int32_t dir, expect;
  };
  const Case cases[] = {
      {25, 140, 0, 20, 0, -13},    // threshold 37.5: 25 x 20 / 37.5
      {25, 140, 20, 0, 0, 13},     // a left turn banks positive
      {25, 140, 0, 90, 0, -25},    // past the threshold: full bank
      {25, 410, 0, 20, 0, -25},    // the threshold falls to limit / 1.5 at 410 kt
      {25, 140, 350, 10, 0, -13},  // across north
      {25, 140, 0, 20, 1, -13},    // forced left: not folded
      // A limit of 0 (a selector that gave none) used to give 0/0: it flies AUTO.
      {0, 140, 0, 20, 0, -13},
      {-5, 140, 0, 20, 0, -13},
      {25, 140, 10, 350, 0, 13},   // left across north
      {25, 275, 0, 20, 0, -18},    // halfway: threshold 37.5 - trunc(10.4) = 27.5, 25 x 20 / 27.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " " << c.speed << " " << c.a << "->" << c.b);
    EXPECT_EQ(BankForCourseChange(c.limit, c.speed, c.a, c.b, c.dir), c.expect);
  }
}

TEST(LegPathGeometry, HoldingSpeedInterpolatesTheTable) {
  EXPECT_FLOAT_EQ(HoldingSpeed(15000, 320), 225.0f);
  EXPECT_FLOAT_EQ(HoldingSpeed(37500, 420), 246.5f);
  EXPECT_FLOAT_EQ(HoldingSpeed(40000, 240), 204.0f);
  EXPECT_FLOAT_EQ(HoldingSpeed(50000, 500), 243.0f);  // clamped to the table
}

TEST(LegPathGeometry, SequencingTestWithoutLnavPassesInsideOneAndAHalfMiles) {
  SequencingMemory memory;
  EXPECT_EQ(SequencingTest(memory, 2.0f, 90.0f, 1.6f, 250.0f, 0), 0);
  EXPECT_EQ(SequencingTest(memory, 2.0f, 90.0f, 1.5f, 250.0f, 0), 1);
}

TEST(LegPathGeometry, SequencingTestHalfTurnOnlyInsideOneAndAHalfMiles) {
  SequencingMemory memory;
  EXPECT_EQ(SequencingTest(memory, 2.0f, 180.0f, 1.6f, 250.0f, 1), 0);
  EXPECT_EQ(SequencingTest(memory, 2.0f, 180.0f, 1.5f, 250.0f, 1), 0);
  EXPECT_EQ(SequencingTest(memory, 2.0f, 180.0f, 1.4f, 250.0f, 1), 1);
  EXPECT_EQ(memory.lastDistanceToGo, 9999.0f);
}

TEST(LegPathGeometry, SequencingTestLeadAndGrowth) {
  // 90 degrees at a 1 nm radius: lead tan(45) x 1 + 0.6 = 1.6 nm.
  SequencingMemory memory;
  EXPECT_EQ(SequencingTest(memory, 1.0f, 90.0f, 1.7f, 250.0f, 1), 0);
  EXPECT_EQ(SequencingTest(memory, 1.0f, 90.0f, 1.55f, 250.0f, 1), 1);
  // A straight leg (lead 0.6) whose distance grows again inside 1.5 nm passes.
  EXPECT_EQ(SequencingTest(memory, 1.0f, 0.0f, 1.2f, 250.0f, 1), 0);
  EXPECT_EQ(SequencingTest(memory, 1.0f, 0.0f, 1.3f, 250.0f, 1), 1);
  // A slow aircraft waits for gs / 200 x 5.5 nm: 100 kt, 2.75 nm.
  EXPECT_EQ(SequencingTest(memory, 5.0f, 120.0f, 3.0f, 100.0f, 1), 0);
  // The change is folded: 270 is a 90-degree turn.
  EXPECT_EQ(SequencingTest(memory, 1.0f, 270.0f, 1.55f, 250.0f, 1), 1);
}

TEST(LegPathGeometry, InterceptTestCrossesTheSegmentOnlyAhead) {
  // FROM-TO runs north along 122 W; the aircraft 5 nm east of it.
  const double fromLat = 47.0, fromLon = -122.0, toLat = 47.5, toLon = -122.0;
  const double lat = 47.2, lon = -121.878;
  EXPECT_EQ(InterceptTest(fromLat, fromLon, toLat, toLon, lat, lon, 300.0, 12.0), 1);
  EXPECT_EQ(InterceptTest(fromLat, fromLon, toLat, toLon, lat, lon, 0.0, 12.0), 0);
  EXPECT_EQ(InterceptTest(fromLat, fromLon, toLat, toLon, lat, lon, 90.0, 12.0), 0);
}

}  // namespace
