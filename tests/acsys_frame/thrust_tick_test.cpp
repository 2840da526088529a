// The thrust tick's own bookkeeping on scripted tokens and records: the target
// speed, the airspeed trend, the liftoff tick, the slew flag, the autothrottle
// active flag and the two ground events.
#include <gtest/gtest.h>

#include <cmath>

#include "acsys/thrust/autothrottle_modes.h"
#include "common/sim/sim_tokens.h"
#include "thrust_fixture.h"

namespace {


TEST_F(ThrustTest, AirspeedTrendIsTheLastTenChangesOverTheirTicks) {
  InAir(8000, 0.45, 200);
  for (int i = 0; i <= 10; ++i) {
    air_.calibratedAirspeed = 200 + i;
    Tick();
    // Nothing before the eleventh sample.
    if (i < 10) {
      EXPECT_EQ(systems_.speedTrend, 0) << i;
    }
  }
  // Ten changes of 1 kt over nine spans of 4 ticks at 18 ticks a second.
  EXPECT_EQ(systems_.speedTrend, 50);
}

TEST_F(ThrustTest, AirspeedTrendSpansTheCounterWrap) {
  InAir(8000, 0.45, 200);
  counter_ = 65500;
  for (int i = 0; i <= 10; ++i) {
    air_.calibratedAirspeed = 200 + i;
    Tick();
  }
  ASSERT_LT(counter_, 100);  // the counter has wrapped within the ring
  // The wrap counts 65535 ticks, one short: a span of 35 in place of 36.
  EXPECT_EQ(systems_.speedTrend, static_cast<int32_t>(10 * 18.0 / 35 * 10));
}

// Fault pinned: with the tick counter standing still (paused) the trend divided
// by a span of 0 and truncated infinity into speedTrend.
TEST_F(ThrustTest, APausedTickCounterLeavesTheTrendAsItWas) {
  InAir(8000, 0.45, 200);
  for (int i = 0; i <= 10; ++i) {
    air_.calibratedAirspeed = 200 + i;
    Tick();
  }
  ASSERT_EQ(systems_.speedTrend, 50);
  // The counter stops; once the whole ring holds one tick the span is 0.
  const double paused = counter_;
  for (int i = 0; i < 15; ++i) {
    air_.calibratedAirspeed += 2;
    counter_ = paused - 4;
    Tick();
  }
  const int32_t trendWhilePaused = systems_.speedTrend;
  EXPECT_GT(trendWhilePaused, 0);
  for (int i = 0; i < 5; ++i) {
    air_.calibratedAirspeed += 2;
    counter_ = paused - 4;
    Tick();
    EXPECT_EQ(systems_.speedTrend, trendWhilePaused);
    EXPECT_TRUE(std::isfinite(state_.trend.trend));
  }
  // A speed hold on it stays within the event's range.
  autoflight_.autothrottleMode = AT_MODE_SPD;
  autoflight_.selectedSpeed = 250;
  counter_ = paused - 4;
  Tick();
  for (UINT32 v : ThrottleValues()) EXPECT_LE(v, 16383u);
}

// Fault pinned: a Mach target on the ground (token 64 = 0) divided by zero.
TEST_F(ThrustTest, AMachTargetWithoutMachKeepsThePreviousTarget) {
  autoflight_.selectedSpeed = 150;
  Tick();
  EXPECT_DOUBLE_EQ(state_.targetSpeed, 150);
  autoflight_.speedIsMach = 1;
  autoflight_.selectedSpeed = 800;
  Tick();
  EXPECT_DOUBLE_EQ(state_.targetSpeed, 150);
  autoflight_.autothrottleMode = AT_MODE_SPD;
  Levers(3000);
  Tick();
  EXPECT_TRUE(std::isfinite(state_.leverLeft));
  for (UINT32 v : ThrottleValues()) EXPECT_LE(v, 16383u);
  // In the air the selected Mach in knots at the present airspeed per Mach.
  InAir(31000, 0.75, 300);
  Tick();
  EXPECT_NEAR(state_.targetSpeed, 300 * 800 / (0.75 * 1000), 1e-9);
}

TEST_F(ThrustTest, LiftoffTickIsTheFirstAirborneTick) {
  systems_.liftoffTick = -1200;  // as module start leaves it
  const struct {
    double onGround;
    bool liftoff;
  } ticks[] = {{0, false}, {1, false}, {0, true}, {0, false}};
  int32_t liftoff = -1200;
  for (const auto& t : ticks) {
    if (t.onGround == 0)
      InAir(500, 0.25, 160);
    else
      panel_.SetToken(simtoken::kOnGround, 1);
    Tick();
    if (t.onGround != 0) liftoff = 0;
    if (t.liftoff) liftoff = static_cast<int32_t>(counter_);
    EXPECT_EQ(systems_.liftoffTick, liftoff);
  }
}

TEST_F(ThrustTest, SlewFlagAndAutothrottleActiveFollowTheirInputs) {
  panel_.SetCalculatorResult("(A:IS SLEW ACTIVE, number)", 1);
  Tick();
  EXPECT_EQ(systems_.slewActive, 1);
  panel_.SetCalculatorResult("(A:IS SLEW ACTIVE, number)", 0);
  Tick();
  EXPECT_EQ(systems_.slewActive, 0);

  const struct {
    int32_t mode, pitch, active;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 0, 1}, {4, 0, 1}, {6, 0, 1},
               {7, 0, 0}, {8, 6, 1}, {9, 0, 0}, {4, 8, 0}};
  for (const auto& c : cases) {
    autoflight_.autothrottleMode = c.mode;
    autoflight_.pitchMode = c.pitch;
    autoflight_.autothrottleActive = -1;
    Tick();
    EXPECT_EQ(autoflight_.autothrottleActive, c.active) << c.mode << " " << c.pitch;
  }
}

// The lever range the air data turns into the idle and maximum lever positions.
TEST_F(ThrustTest, LeverRangeByFlightPhaseAndAutothrottleMode) {
  const struct {
    bool air;
    int32_t mode;
    double minN1;
    bool phaseLimit;  // else the reference mode's limit
  } ticks[] = {{false, 0, 24, true}, {true, 0, 32, true}, {true, 4, 32, false}, {false, 4, 24, false}};
  systems_.thrustReferenceMode = 5;
  for (const auto& t : ticks) {
    if (t.air)
      InAir(30000, 0.78, 280);
    else
      panel_.SetToken(simtoken::kOnGround, 1);
    autoflight_.autothrottleMode = t.mode;
    Tick();
    Tick();  // the reference limit of the tick before
    EXPECT_EQ(range_.minN1, t.minN1);
    EXPECT_EQ(range_.maxN1, t.phaseLimit ? systems_.n1LimitGroundAir : systems_.n1Limit);
    EXPECT_NE(systems_.n1LimitGroundAir, systems_.n1Limit);
  }
}

// Started with the autothrottle already engaged, the first tick has no reference
// limit yet (0 in a new systems record): the maximum lever must not come from it,
// or the throttles are pulled back toward idle on the first speed-hold step.
TEST_F(ThrustTest, FirstTickWithoutAReferenceLimitBoundsTheLeversByTheFlightPhase) {
  InAir(10000, 0.42, 250);
  Levers(5549);
  autoflight_.autothrottleMode = 4;
  autoflight_.selectedSpeed = 250;
  ASSERT_EQ(systems_.n1Limit, 0.0f);
  Tick();
  EXPECT_GT(systems_.n1LimitGroundAir, 90.0f);
  EXPECT_EQ(range_.maxN1, systems_.n1LimitGroundAir);
  // From the next tick on the reference limit computed in this one holds.
  EXPECT_GT(systems_.n1Limit, 90.0f);
  Tick();
  EXPECT_EQ(range_.maxN1, systems_.n1Limit);
}

TEST_F(ThrustTest, NoFlightDataEndsTheTickBeforeItsWork) {
  panel_.SetToken(simtoken::kOnGround, 0);
  panel_.SetToken(simtoken::kMach, 0);
  autoflight_.autothrottleActive = -1;
  Tick();
  EXPECT_EQ(autoflight_.autothrottleActive, -1);
  EXPECT_EQ(systems_.n1LimitGroundAir, 0.0f);
}

TEST_F(ThrustTest, GroundEventsForReverseLeverAndSpoilersWithTheBusPowered) {
  const struct {
    double lever;
    double spoiler;
    int32_t bus;
    int reverse, spoilers;
  } cases[] = {{-200, 0, 2, 1, 0}, {-100, 0, 2, 0, 0}, {8000, 2000, 2, 0, 1},
               {8000, 1600, 2, 0, 0}, {-200, 2000, 0, 0, 0}};
  for (const auto& c : cases) {
    Levers(c.lever);
    panel_.SetToken(simtoken::kSpoilerHandle, c.spoiler);
    leftBus_ = c.bus;
    panel_.ClearEvents();
    Tick();
    EXPECT_EQ(panel_.CountEvents(0x10210), c.reverse) << c.lever;
    EXPECT_EQ(panel_.CountEvents(0x10211), c.spoilers) << c.spoiler;
  }
}

}  // namespace
