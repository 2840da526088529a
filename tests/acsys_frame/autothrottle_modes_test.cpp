// The autothrottle by mode, on scripted tokens and records: lever commands and
// their deadband, FL CH by altitude to go, the IDLE retard, the speed hold's
// smallest step, VNAV cruise, and the throttle event's range.
#include <gtest/gtest.h>

#include <cmath>

#include "acsys/perf/throttle_position_for_n1.h"
#include "acsys/thrust/autothrottle_modes.h"
#include "acsys/thrust/autothrottle_steps.h"
#include "common/perf/n1_limits.h"
#include "common/perf/throttle_lever_model.h"
#include "common/sim/sim_tokens.h"
#include "thrust_fixture.h"

namespace {

TEST_F(ThrustTest, ALeverCommandWithinTwoCountsOfTheLeverSendsNothing) {
  Levers(4096);
  Tick();
  const double lever = state_.leverLeft;
  ASSERT_NEAR(lever, 4096, 1);
  const struct {
    double offset;
    bool sent;
  } cases[] = {{-3, true}, {-2, false}, {0, false}, {1.5, false}, {2, false}, {3, true}, {250, true}};
  for (const auto& c : cases) {
    panel_.ClearEvents();
    acsys::SetThrottleLevers(Context(), lever + c.offset);
    const std::vector<UINT32> sent = ThrottleValues();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.offset;
    if (c.sent) {
      EXPECT_EQ(sent[0], static_cast<UINT32>(lever + c.offset)) << c.offset;
    }
  }
  // THR HLD commands the lever where it is: nothing is sent.
  autoflight_.autothrottleMode = AT_MODE_THR_HLD;
  panel_.ClearEvents();
  Ticks(3);
  EXPECT_TRUE(ThrottleValues().empty());
}

TEST_F(ThrustTest, ArmedSidesBoundTheCommandByTheLeverRange) {
  InAir(10000, 0.5, 250);
  Levers(4096);
  Tick();
  const struct {
    double command;
    int32_t armLeft, armRight;
    UINT32 sent;
  } cases[] = {
      {20000, 1, 1, 15000},  // above the maximum lever
      {100, 1, 0, 400},      // below idle in the air
      {100, 0, 0, 100},      // no side armed: only the event's range
      {20000, 0, 0, 16383},
  };
  for (const auto& c : cases) {
    arm_.autothrottleArmLeft = c.armLeft;
    arm_.autothrottleArmRight = c.armRight;
    panel_.ClearEvents();
    acsys::SetThrottleLevers(Context(), c.command);
    EXPECT_EQ(ThrottleValues(), std::vector<UINT32>{c.sent}) << c.command;
  }
}

// FL CH by the MCP altitude above the aircraft: 900 ft holds speed, 901 ft climbs
// on climb thrust (CLB selected on the mode change), far below retards to idle.
TEST_F(ThrustTest, FlightLevelChangeByAltitudeToGo) {
  const double altitude = 10000;
  const double engineN1 = 60;
  const struct {
    double above;
    int32_t reference;
  } cases[] = {{900, 1}, {901, 3}, {-900, 1}, {-901, 5}};
  for (const auto& c : cases) {
    acsys::InitialiseThrust(Context());
    systems_.thrustReferenceMode = 1;
    InAir(altitude, 0.5, 250);
    panel_.SetToken(simtoken::kEngine1N1, engineN1);
    Levers(8000);
    autoflight_.autothrottleMode = 0;
    autoflight_.selectedSpeed = 260;
    autoflight_.selectedAltitude = altitude + c.above;
    Tick();  // limits and lever range of a first tick
    const double lever = state_.leverLeft;
    panel_.ClearEvents();
    autoflight_.autothrottleMode = AT_MODE_FL_CH;
    Tick();
    EXPECT_EQ(systems_.thrustReferenceMode, c.reference) << c.above;
    const std::vector<UINT32> sent = ThrottleValues();
    ASSERT_EQ(sent.size(), 1u) << c.above;
    if (c.reference == 3) {
      // Half a percent of lever a tick from where the engine's N1 puts it.
      const double climb = ClimbN1Limit(altitude, 15, 0, 0, 0, 0, &systems_);
      EXPECT_FLOAT_EQ(systems_.n1Target, static_cast<float>(climb));
      const double from = ThrottlePositionForN1(engineN1, 0.5, 15, altitude, &model_);
      EXPECT_EQ(sent[0], static_cast<UINT32>(std::trunc((from + 0.5) * 163.83)));
    } else if (c.reference == 5) {
      EXPECT_EQ(sent[0], static_cast<UINT32>(lever - 100));
    } else {
      // Speed hold: 10 kt slow wants 0.5 kt/s, 50 counts more.
      EXPECT_EQ(sent[0], static_cast<UINT32>(lever + 50)) << c.above;
    }
  }
}

TEST_F(ThrustTest, IdleRetardsIn400CountStepsAndStopsBelow400) {
  InAir(5000, 0.4, 230);
  air_.idleLeverPosition = 0;  // idle at the lever's stop
  autoflight_.autothrottleMode = 1;  // arms the retard
  Levers(1000);
  Tick();
  autoflight_.autothrottleMode = AT_MODE_IDLE;
  const struct {
    double lever;
    std::vector<UINT32> sent;
  } ticks[] = {{1000, {600}}, {600, {200}}, {200, {0}}, {200, {}}, {0, {}}, {3000, {}}};
  for (const auto& t : ticks) {
    Levers(t.lever);
    panel_.ClearEvents();
    Tick();
    EXPECT_EQ(ThrottleValues(), t.sent) << t.lever;
  }
  // THR HLD arms it again.
  autoflight_.autothrottleMode = AT_MODE_THR_HLD;
  Tick();
  autoflight_.autothrottleMode = AT_MODE_IDLE;
  panel_.ClearEvents();
  Tick();
  EXPECT_EQ(ThrottleValues(), std::vector<UINT32>{2600});
}

TEST_F(ThrustTest, ASpeedHoldStepIsNeverSmallerThanOneCount) {
  const struct {
    double airspeed;
    double step;
  } cases[] = {{249.999, +1}, {250.001, -1}};
  for (const auto& c : cases) {
    acsys::InitialiseThrust(Context());
    InAir(10000, 0.5, 250);
    Levers(8000);
    autoflight_.selectedSpeed = 250;
    autoflight_.autothrottleMode = 0;
    Tick();
    const double lever = state_.leverLeft;
    autoflight_.autothrottleMode = AT_MODE_SPD;
    air_.calibratedAirspeed = c.airspeed;
    panel_.ClearEvents();
    Tick();
    EXPECT_DOUBLE_EQ(state_.leverLeft, lever + c.step) << c.airspeed;
    EXPECT_TRUE(ThrottleValues().empty()) << c.airspeed;  // within the deadband
  }
}

TEST_F(ThrustTest, SpeedHoldWaitsWhileThePositionStandsStill) {
  InAir(10000, 0.5, 240);
  Levers(8000);
  autoflight_.selectedSpeed = 260;
  autoflight_.autothrottleMode = 0;
  Tick();
  autoflight_.autothrottleMode = AT_MODE_SPD;
  const struct {
    double latitudeStep;  // since the last tick
    size_t sent;
  } ticks[] = {{1, 1}, {0, 0}, {0, 0}, {1, 1}};
  for (const auto& t : ticks) {
    latitude_ += t.latitudeStep - 1;  // Tick() adds 1
    panel_.ClearEvents();
    Tick();
    EXPECT_EQ(ThrottleValues().size(), t.sent) << t.latitudeStep;
  }
}

// Fault pinned: on the ground only the upper bound applied, so a large speed-hold
// step below lever 0 went out as a negative (huge unsigned) throttle value.
TEST_F(ThrustTest, SpeedHoldOnTheGroundNeverSendsANegativeThrottle) {
  Levers(1638);
  autoflight_.selectedSpeed = 100;
  air_.calibratedAirspeed = 120;
  autoflight_.autothrottleMode = 0;
  Tick();
  autoflight_.autothrottleMode = AT_MODE_SPD;
  air_.calibratedAirspeed = 150;  // gaining 30 kt a tick, 50 kt fast
  panel_.ClearEvents();
  Tick();
  EXPECT_EQ(ThrottleValues(), std::vector<UINT32>{0});
}

// Only the first VNAV cruise of the module's life selects CRZ; a later return to
// cruise leaves the reference the pilot chose.
TEST_F(ThrustTest, OnlyTheFirstVnavCruiseReselectsCruiseThrust) {
  InAir(35000, 0.8, 280);
  autoflight_.autothrottleMode = AT_MODE_VNAV;
  autoflight_.selectedAltitude = 35000;
  autoflight_.selectedSpeed = 280;
  systems_.vnavTargetAltitude = 35000;
  systems_.thrustReferenceMode = 3;
  fmcState_.vnavPhase = 2;
  Tick();
  EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_CRZ);
  const struct {
    int32_t phase;
  } later[] = {{2}, {1}, {3}, {2}};
  systems_.thrustReferenceMode = 3;
  for (const auto& p : later) {
    fmcState_.vnavPhase = p.phase;
    Tick();
    EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_CLB) << p.phase;
  }
}

// A VNAV climb within 900 ft of its level-off holds speed. 600 ft below the
// level-off the height to go allows 2400 ft/min (closed in 15 s); the climb
// beyond it is thrust the capture will turn into speed, g sin(gamma) of the
// difference (2000 ft/min at 280 kt true: 1.34 kt/s), taken off at once and, at
// the target speed, three times the plain step: about 403 counts. A climb
// within that rate, a speed still 4 kt short of its target (the pitch trades
// the climb for speed there) and a level-off at the cruise altitude (the cruise
// speed takes over there) keep the plain step. A climb slower than the 500
// ft/min kept in the last 1000 ft adds the thrust for the rest, near the target
// three times over: level, g sin(gamma) of 500 ft/min is 0.336 kt/s (about +101
// counts at the target speed, +54 with the 4 kt still to gain on the plain
// step); sinking at 1000 ft/min, of 1500 ft/min (+302). Levelling off
// short of the cruise a step that takes thrust off is sent however small (a
// speed coming up to its target stops there, not up to 0.4 kt past it within
// the lever's 2-count deadband); at the cruise altitude the deadband holds. A
// climb that holds a limit below its climb speed (240 kt for a fix just past
// the top of climb) levels at the cruise altitude as short of it.
TEST_F(ThrustTest, VnavClimbLevelOffTakesOffTheClimbBeyondTheCapturesRate) {
  const struct {
    double fpm;
    int32_t levelOff;
    double airspeed;
    double step;  // lever counts, about
    size_t sent;
    int32_t commanded = 0;  // VNAV's commanded speed; the climb CAS is 300 kt
  } cases[] = {{4400, 8000, 250.001, -403.4, 1},     {2000, 8000, 250.001, -1, 1},
               {4400, 8000, 246.0, +20.0, 1},        {4400, 15000, 250.001, -1, 0},
               {-1000, 8000, 250.001, +302.5, 1},    {0, 8000, 250.001, +100.8, 1},
               {0, 8000, 246.0, +53.6, 1},           {4400, 15000, 250.001, -403.4, 1, 240},
               {4400, 15000, 250.001, -1, 0, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fpm << " ft/min at " << c.airspeed << " kt, level at " << c.levelOff);
    acsys::InitialiseThrust(Context());
    perf_.cruiseAltitude = 15000;
    perf_.climbCas = 300;
    systems_.commandedSpeed = c.commanded;
    InAir(c.levelOff - 600.0, 0.42, c.airspeed);
    air_.trueAirspeed = 280.0;
    Levers(8000);
    autoflight_.selectedSpeed = 250;
    autoflight_.selectedAltitude = 15000;
    autoflight_.autothrottleMode = AT_MODE_VNAV;
    systems_.vnavTargetAltitude = c.levelOff;
    fmcState_.vnavPhase = 1;
    panel_.SetToken(simtoken::kVerticalSpeed, c.fpm / simtoken::kVerticalSpeedFpmPerRaw);
    Tick();
    Levers(8000);
    panel_.ClearEvents();
    Tick();
    EXPECT_NEAR(state_.leverLeft - 8000.0, c.step, 1.0);
    EXPECT_EQ(ThrottleValues().size(), c.sent);
  }
}

// Climbing to a new cruise level, the last 900 ft are a climb's level-off:
// level 600 ft under the new level at its speed, the thrust for 500 ft/min
// comes (about +101 counts, as in the climb); on the level, the plain step.
TEST_F(ThrustTest, VnavCruiseClimbToANewLevelKeepsClimbingInItsLastFeet) {
  const struct {
    double below;  // ft under the cruise level
    double step;   // lever counts, about
  } cases[] = {{600.0, +100.8}, {0.0, -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.below << " ft below");
    acsys::InitialiseThrust(Context());
    perf_.cruiseAltitude = 13000;
    InAir(13000.0 - c.below, 0.42, 250.001);
    air_.trueAirspeed = 280.0;
    Levers(8000);
    autoflight_.selectedSpeed = 250;
    autoflight_.selectedAltitude = 13000;
    autoflight_.autothrottleMode = AT_MODE_VNAV;
    systems_.vnavTargetAltitude = 13000;
    fmcState_.vnavPhase = 2;
    panel_.SetToken(simtoken::kVerticalSpeed, 0.0);
    Tick();
    Levers(8000);
    panel_.ClearEvents();
    Tick();
    EXPECT_NEAR(state_.leverLeft - 8000.0, c.step, 1.0);
  }
}

TEST_F(ThrustTest, VnavDescentIdleRetardsIn50CountStepsToIdle) {
  InAir(30000, 0.78, 290);
  autoflight_.autothrottleMode = AT_MODE_VNAV;
  fmcState_.vnavPhase = 3;
  systems_.autothrottleSubmode = 1;
  const struct {
    double lever;
    UINT32 sent;
  } ticks[] = {{1000, 950}, {449, 400}, {500, 450}};
  for (const auto& t : ticks) {
    Levers(t.lever);
    panel_.ClearEvents();
    Tick();
    EXPECT_EQ(ThrottleValues(), std::vector<UINT32>{t.sent}) << t.lever;
  }
  EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_CRZ);
}

}  // namespace

namespace {

// A toy engine answering the throttle event at once: the lever goes where the
// event puts it and N1 to the lever model's N1 for it.
void FollowThrottleEvent(const FakePanel& panel, const PerformanceModel& model, double mach, double t2,
                         double altitude, SystemsRecord* systems, FakePanel* tokens) {
  for (const LoggedKeyEvent& e : panel.Events()) {
    if (e.id != 0x100A1) continue;
    const double percent = e.value / 163.84;
    systems->throttleReference[0] = systems->throttleReference[1] = static_cast<float>(percent);
    tokens->SetToken(simtoken::kEngine1N1,
                     N1ForThrottlePosition(percent, mach, t2, altitude, nullptr, nullptr, &model));
  }
}

TEST_F(ThrustTest, ClimbThrustSettlesOnTheClimbLimitInHalfPercentSteps) {
  const double altitude = 10000, mach = 0.5;
  InAir(altitude, mach, 250);
  air_.maxLeverPosition = 16383;  // the lever's stop, above the climb limit's lever
  Levers(6000);
  panel_.SetToken(simtoken::kEngine1N1,
                  N1ForThrottlePosition(6000 / 163.84, mach, 15, altitude, nullptr, nullptr, &model_));
  autoflight_.selectedAltitude = altitude + 2000;
  Tick();
  autoflight_.autothrottleMode = AT_MODE_FL_CH;
  double lastPercent = systems_.throttleReference[0];
  int quietTicks = 0;
  for (int i = 0; i < 200; ++i) {
    panel_.ClearEvents();
    Tick();
    FollowThrottleEvent(panel_, model_, mach, 15, altitude, &systems_, &panel_);
    const double percent = systems_.throttleReference[0];
    // Each step at most half a percent up (a percent down), plus the count scale.
    EXPECT_LE(percent - lastPercent, 0.5 + 0.01) << i;
    EXPECT_GE(percent - lastPercent, -1.0 - 0.01) << i;
    lastPercent = percent;
    quietTicks = ThrottleValues().empty() ? quietTicks + 1 : 0;
  }
  const double climb = ClimbN1Limit(altitude, 15, 0, 0, 0, 0, &systems_);
  EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_CLB);
  EXPECT_NEAR(panel_.Token(simtoken::kEngine1N1), climb, 0.1);
  EXPECT_GE(quietTicks, 50);  // settled: no more lever commands
}


// A level-off released into the climb (VNAV's target moves on past the fix)
// with the speed still gaining toward its target, the pitch holding it: climb
// thrust added as the speed arrives comes on about as fast as the autopilot
// turns the climb (0.1 g), and the speed passes its target (250.5 kt below
// 10000 ft). The levers wait while the speed's trend reaches the target within
// 10 s; far from it, or once the pitch has the speed, the thrust comes in half
// percent steps.
TEST_F(ThrustTest, ClimbThrustWaitsWhileTheSpeedArrivesOnPitch) {
  const double altitude = 4600, mach = 0.42;
  const struct {
    double startKt;   // the speed when the trend is first read
    double trendKt;   // kt/s
    bool advances;    // the levers go up toward the climb limit
  } cases[] = {{246.5, 0.6, false}, {249.0, 0.3, false}, {238.0, 0.6, true}, {249.0, 0.1, true},
               {246.5, 0.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startKt << " kt gaining " << c.trendKt << " kt/s");
    acsys::InitialiseThrust(Context());
    perf_.cruiseAltitude = 12000;
    InAir(altitude, mach, c.startKt);
    air_.maxLeverPosition = 16383;
    Levers(6000);
    panel_.SetToken(simtoken::kEngine1N1,
                    N1ForThrottlePosition(6000 / 163.84, mach, 15, altitude, nullptr, nullptr, &model_));
    autoflight_.selectedSpeed = 250;
    autoflight_.selectedAltitude = 12000;
    autoflight_.autothrottleMode = AT_MODE_VNAV;
    systems_.vnavTargetAltitude = 12000;
    fmcState_.vnavPhase = 1;
    // Eleven ticks of 200 ms give the trend; the speed reaches startKt on the last.
    for (int i = 11; i >= 0; --i) {
      air_.calibratedAirspeed = c.startKt - c.trendKt * 0.2 * i;
      panel_.ClearEvents();
      Tick();
    }
    const std::vector<UINT32> sent = ThrottleValues();
    if (c.advances) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_GT(sent[0], 6000u);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_CLB);
  }
}

}  // namespace
