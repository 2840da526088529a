// The climb steps a walk's memo serves are the steps worked out whole, and a
// check's answer from the highest steps alone is the whole climb's answer,
// over starts, weights, speed caps and the takeoff ramp; bit for bit (the
// predictions are compared run to run).
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/route_record.h"
#include "fmcore/guidance/climb_in_steps.h"
#include "fmcore/guidance/climb_step_memo.h"
#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

struct ClimbCase {
  const char* name;
  double from, to, weight;
  int32_t capActive, cap;
};

const ClimbCase kClimbs[] = {
    {"FromTheRunway", 400, 35000, 350, 0, 400},         {"OnTheSameStepsLighter", 900, 35000, 331.5, 0, 400},
    {"HalfAStepAbove", 650, 35000, 349.9, 0, 400},       {"CappedBelowTheCrossover", 12150, 35000, 342, 1, 243},
    {"CappedOnTheSameSteps", 12650, 35000, 341, 1, 246}, {"NearTheTop", 32350, 35000, 340.2, 0, 400},
    {"CappedNearTheTop", 31850, 35000, 338.7, 1, 240},   {"ToALowerLevel", 2400, 16000, 300, 0, 400},
};

class ClimbStepMemoTest : public GuidanceTest {
 protected:
  ClimbStepMemoTest() {
    route_.originRunway.runwayLength = 10000;
    route_.originRunway.elevation = 400;
    m_.perfAct.v2 = 150;
  }
  PerfRecord Speeds(const ClimbCase& c) const {
    PerfRecord p = m_.perfAct;
    p.climbSpeedCapActive = c.capActive;
    p.climbSpeedCap = c.cap;
    return p;
  }
  RouteRecord route_{};
};

// One memo serves all the climbs, in turn, as one walk's checks and climbs
// use it: each climb's totals are those of the climb worked out whole.
TEST_F(ClimbStepMemoTest, ClimbsServedByTheMemoAreTheClimbsWorkedOutWhole) {
  ClimbStepMemo memo(&systems_, &route_);
  for (int pass = 0; pass < 2; ++pass) {
    for (const ClimbCase& c : kClimbs) {
      SCOPED_TRACE(c.name);
      const PerfRecord speeds = Speeds(c);
      double d[2] = {}, t[2] = {}, f[2] = {};
      IntegrateClimb(speeds, c.weight, c.from, c.to, &d[0], &t[0], &f[0], &systems_, nullptr, &route_);
      IntegrateClimb(speeds, c.weight, c.from, c.to, &d[1], &t[1], &f[1], &systems_, nullptr, &route_, &memo);
      EXPECT_EQ(d[0], d[1]);
      EXPECT_EQ(t[0], t[1]);
      EXPECT_EQ(f[0], f[1]);
      EXPECT_GT(d[0], 0.0);
    }
  }
}

// Whether a distance lies within the climb, asked from far short of it to
// past it, with a memo already holding other climbs' steps: the answer is
// whether it is short of the whole climb's distance.
TEST_F(ClimbStepMemoTest, AChecksAnswerIsTheWholeClimbsAnswer) {
  ClimbStepMemo memo(&systems_, &route_);
  int answeredEarly = 0;
  for (const ClimbCase& c : kClimbs) {
    SCOPED_TRACE(c.name);
    const PerfRecord speeds = Speeds(c);
    double whole = 0.0, t = 0.0, f = 0.0;
    IntegrateClimb(speeds, c.weight, c.from, c.to, &whole, &t, &f, &systems_, nullptr, &route_);
    ClimbDistanceAhead ahead(ClimbInSteps(speeds, c.weight, c.from, c.to, &systems_, nullptr, &route_, &memo));
    for (double share = 0.0; share <= 1.3; share += 0.01) {
      const double e = share * whole;
      const ClimbInSteps probe(speeds, c.weight, c.from, c.to, &systems_, nullptr, &route_, &memo);
      if (probe.FarBeyond(e)) {
        ++answeredEarly;
        EXPECT_LT(e, whole) << share;
      }
      EXPECT_EQ(ahead.Beyond(e), e < whole) << share;
    }
    EXPECT_EQ(ahead.Distance(), whole);
  }
  // The highest steps alone answer most of the checks well short of the top.
  EXPECT_GT(answeredEarly, 0);
}

// A memo serves only climbs without a leg's wind in its own records.
TEST_F(ClimbStepMemoTest, ServesOnlyItsOwnRecordsWithoutWind) {
  ClimbStepMemo memo(&systems_, &route_);
  RouteRecord other{};
  RouteLeg leg{};
  EXPECT_TRUE(memo.Serves(&systems_, &route_, WindLegOf(nullptr)));
  EXPECT_FALSE(memo.Serves(&systems_, &other, WindLegOf(nullptr)));
  EXPECT_FALSE(memo.Serves(&systems_, &route_, WindLegOf(&leg)));
  SystemsRecord noModel{};
  EXPECT_FALSE(ClimbStepMemo(&noModel, &route_).Serves(&noModel, &route_, WindLegOf(nullptr)));
}

}  // namespace
