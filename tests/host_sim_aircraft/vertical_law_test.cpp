// The autopilot's vertical laws on the stand-in aircraft (a rate reached with a
// limited vertical acceleration, speed on pitch, altitude capture) and the
// takeoff roll, seen through the aircraft state and its tokens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "aircraft_fixture.h"
#include "common/sim/sim_tokens.h"

namespace {

using sim::aircraft::VerticalLaw;

VerticalLaw Rate(double fpm, double levelOffFt) {
  VerticalLaw law;
  law.kind = VerticalLaw::Kind::kRate;
  law.feetPerMinute = fpm;
  law.levelOffFt = levelOffFt;
  return law;
}

VerticalLaw Speed(double casKt, double levelOffFt) {
  VerticalLaw law;
  law.kind = VerticalLaw::Kind::kSpeed;
  law.casKt = casKt;
  law.levelOffFt = levelOffFt;
  return law;
}

TEST_F(AircraftTest, RateIsReachedWithLimitedAccelerationAndTheLevelOffIsCapturedWithoutOvershoot) {
  struct Case {
    double startFt, fpm, levelOffFt;
  };
  const Case cases[] = {{5000.0, 2000.0, 9000.0}, {12000.0, -1500.0, 8000.0}, {5000.0, 3000.0, 5600.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fpm);
    StartInAir(47.0, -122.0, c.startFt, 250.0, 90.0);
    aircraft_->CommandVerticalLaw(Rate(c.fpm, c.levelOffFt));
    const double dt = sim_.FramePeriodMs() / 1000.0;
    double maxStep = 0.0, peakRate = 0.0, beyond = 0.0;
    double last = State().verticalSpeedFpm;
    for (int i = 0; i < 6000 && State().altitudeFt != c.levelOffFt; ++i) {
      sim_.AdvanceToNextFrame();
      const double vs = State().verticalSpeedFpm;
      if (State().altitudeFt != c.levelOffFt) maxStep = std::max(maxStep, std::fabs(vs - last) / dt);
      peakRate = std::max(peakRate, std::fabs(vs));
      beyond = std::max(beyond, (State().altitudeFt - c.levelOffFt) * (c.fpm > 0 ? 1.0 : -1.0));
      last = vs;
      // The vertical speed token shows the law's rate.
      EXPECT_NEAR(Token(simtoken::kVerticalSpeed) * 0.7689, vs, 1.0);
    }
    EXPECT_LE(maxStep, 200.0 + 1e-6);  // ft/min per second, accelerating and capturing alike
    EXPECT_LE(peakRate, std::fabs(c.fpm) + 1e-9);
    EXPECT_LE(beyond, 0.0);  // never past the level-off altitude
    EXPECT_EQ(State().altitudeFt, c.levelOffFt);
    // Level, and it stays there.
    Fly(20000);
    EXPECT_EQ(State().altitudeFt, c.levelOffFt);
    EXPECT_EQ(State().verticalSpeedFpm, 0.0);
  }
}

TEST_F(AircraftTest, FullRateIsFlownAwayFromTheLevelOffAltitude) {
  StartInAir(47.0, -122.0, 5000.0, 250.0, 90.0);
  aircraft_->CommandVerticalLaw(Rate(1800.0, 20000.0));
  Fly(20000);
  EXPECT_DOUBLE_EQ(State().verticalSpeedFpm, 1800.0);
  // After 9 s at 200 ft/min per second the rate is reached; the climb so far is
  // the ramp (9 s x 900 ft/min average) and the rest at the full rate.
  EXPECT_NEAR(State().altitudeFt - 5000.0, (9.0 * 900.0 + (State().elapsedMs / 1000.0 - 9.0) * 1800.0) / 60.0, 5.0);
}

TEST_F(AircraftTest, SpeedOnPitchHoldsTheCalibratedAirspeedWithThePresentThrust) {
  struct Case {
    double lever, casKt;
    bool climbs;
  };
  const Case cases[] = {{1.0, 250.0, true}, {0.0, 250.0, false}, {1.0, 230.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lever);
    StartInAir(47.0, -122.0, 10000.0, 250.0, 90.0);
    aircraft_->SetLevers(c.lever);
    sim_.SetToken(simtoken::kEngine1Lever.id, c.lever);
    sim_.SetToken(simtoken::kEngine2Lever.id, c.lever);
    aircraft_->CommandVerticalLaw(Speed(c.casKt, c.climbs ? 30000.0 : 2000.0));
    Fly(90000);
    EXPECT_NEAR(State().calibratedAirspeedKt, c.casKt, 2.0);
    if (c.climbs) {
      EXPECT_GT(State().verticalSpeedFpm, 1000.0);
    } else {
      EXPECT_LT(State().verticalSpeedFpm, -500.0);
    }
  }
}

TEST_F(AircraftTest, SpeedOnPitchHoldsTheMach) {
  StartInAir(47.0, -122.0, 30000.0, 270.0, 90.0);
  aircraft_->SetLevers(1.0);
  sim_.SetToken(simtoken::kEngine1Lever.id, 1.0);
  sim_.SetToken(simtoken::kEngine2Lever.id, 1.0);
  VerticalLaw law = Speed(0.0, 37000.0);
  law.holdMach = true;
  law.mach = 0.78;
  aircraft_->CommandVerticalLaw(law);
  // Two minutes: it accelerates from M.70 level, where it once dived for speed.
  Fly(120000);
  EXPECT_NEAR(State().mach, 0.78, 0.005);
  EXPECT_NEAR(Token(simtoken::kMach) / 20480.0, State().mach, 1e-9);
  EXPECT_GT(State().verticalSpeedFpm, 0.0);
}

TEST_F(AircraftTest, TakeoffRollRunsAlongTheHeadingAndLiftsOffAtTheRotationSpeed) {
  aircraft_->SetTerrainElevation(430.0);
  aircraft_->StartParked({{47.46, -122.31}, 163.0});
  Attach();
  aircraft_->SetLevers(1.0);
  sim_.SetToken(simtoken::kEngine1Lever.id, 1.0);
  sim_.SetToken(simtoken::kEngine2Lever.id, 1.0);
  // Full thrust without a takeoff roll: the brakes hold it.
  Fly(5000);
  EXPECT_EQ(State().position.latitudeDeg, 47.46);
  EXPECT_EQ(State().trueAirspeedKt, 0.0);
  aircraft_->BeginTakeoffRoll(150.0);
  aircraft_->CommandVerticalLaw(Speed(165.0, 3000.0));
  double lastCas = 0.0;
  int frames = 0;
  while (State().onGround && frames < 3000) {
    sim_.AdvanceToNextFrame();
    ++frames;
    if (State().onGround) {
      EXPECT_GE(State().calibratedAirspeedKt, lastCas);
      EXPECT_LT(State().calibratedAirspeedKt, 150.0);
      EXPECT_EQ(State().altitudeFt, 430.0);
      EXPECT_EQ(Token(simtoken::kOnGround), 1.0);
    }
    lastCas = State().calibratedAirspeedKt;
  }
  ASSERT_FALSE(State().onGround);
  const double rollSec = frames * sim_.FramePeriodMs() / 1000.0;
  EXPECT_GT(rollSec, 20.0);
  EXPECT_LT(rollSec, 60.0);
  EXPECT_GE(State().calibratedAirspeedKt, 150.0);
  EXPECT_LT(State().calibratedAirspeedKt, 152.0);
  // Along the runway heading: heading and track unchanged, the position moved
  // south-south-east by the distance rolled.
  EXPECT_EQ(State().trueHeadingDeg, 163.0);
  EXPECT_NEAR(State().trackDeg, 163.0, 1e-6);
  EXPECT_LT(State().position.latitudeDeg, 47.46);
  EXPECT_GT(State().position.longitudeDeg, -122.31);
  EXPECT_GT(State().distanceFlownNm, 0.3);
  // Then it climbs away on the law.
  Fly(30000);
  EXPECT_EQ(Token(simtoken::kOnGround), 0.0);
  EXPECT_GT(State().altitudeFt, 430.0 + 300.0);
  EXPECT_GT(State().verticalSpeedFpm, 500.0);
}

}  // namespace

namespace {

// A hold begun a little off its altitude (ALT HLD taken within a foot of the
// MCP altitude) used to stay off it: rate 0 was flown as is.
TEST_F(AircraftTest, RateZeroWithALevelOffAltitudeComesBackOntoIt) {
  for (double offsetFt : {0.6, -0.8, 40.0}) {
    SCOPED_TRACE(offsetFt);
    StartInAir(47.0, -122.0, 5000.0, 250.0, 90.0);
    const double target = 5000.0 + offsetFt;
    aircraft_->CommandVerticalLaw(Rate(0.0, target));
    double beyond = 0.0;
    for (int i = 0; i < 2000; ++i) {
      sim_.AdvanceToNextFrame();
      beyond = std::max(beyond, (State().altitudeFt - target) * (offsetFt > 0 ? 1.0 : -1.0));
    }
    EXPECT_EQ(State().altitudeFt, target);
    EXPECT_EQ(State().verticalSpeedFpm, 0.0);
    EXPECT_LE(beyond, 0.0);
  }
}

}  // namespace

namespace {

// The capture as an airliner's autopilot flies it, at several vertical speeds,
// climbing and descending: it begins at a height in proportion to the rate
// (rate x 10 s up to 4000 ft/min, where the deceleration reaches about 0.1 g;
// above, at rate^2 / (2 x 0.1 g)), the rate comes down at no more than about
// 0.1 g, and the aircraft is level on the altitude within 30 s of the capture's
// start. Before, the rate crept in at 0.05/s x the distance with a floor of
// 100 ft/min: the last 500 ft took about a minute.
TEST_F(AircraftTest, TheCaptureBeginsInProportionToTheRateAndLevelsWithinThirtySeconds) {
  // Passenger comfort: an autopilot manoeuvres within about 0.1 g of normal
  // acceleration; 200 ft/min per second is 0.104 g.
  constexpr double kComfortFpmPerSec = 200.0;
  // Level within "about 30 s" of the capture's start, as crews expect of a
  // level-off at normal climb and descent rates.
  constexpr double kLevelWithinSec = 30.0;
  // RVSM altitude keeping (ICAO Doc 9574): the automatic altitude control holds
  // within 65 ft of the selected level; a capture may pass it by no more.
  constexpr double kAltitudeKeepingFt = 65.0;
  struct Case {
    double fpm;            // the law's rate, toward the level-off 5000 ft away
    double captureHeightFt;  // where the capture is to begin
  };
  const Case cases[] = {
      {1000.0, 1000.0 / 6.0}, {2000.0, 2000.0 / 6.0}, {3000.0, 500.0},  {-1500.0, 250.0},
      {-3000.0, 500.0},       {4000.0, 4000.0 / 6.0}, {5000.0, 5000.0 * 5000.0 / 24000.0},  // V^2 / (2 x 200 x 60)
  };
  const double dt = sim_.FramePeriodMs() / 1000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fpm);
    const double start = 20000.0;
    const double level = start + std::copysign(5000.0, c.fpm);
    StartInAir(47.0, -122.0, start, 250.0, 90.0);
    aircraft_->CommandVerticalLaw(Rate(c.fpm, level));
    double beganAtFt = -1.0, beganSec = 0.0, leveledSec = -1.0, maxDecel = 0.0, beyond = 0.0;
    double last = 0.0;
    for (int i = 0; i < 20000 && leveledSec < 0.0; ++i) {
      sim_.AdvanceToNextFrame();
      const double vs = State().verticalSpeedFpm;
      const double toGo = std::fabs(level - State().altitudeFt);
      const double sec = State().elapsedMs / 1000.0;
      if (beganAtFt < 0.0 && std::fabs(vs) < std::fabs(c.fpm) && std::fabs(last) == std::fabs(c.fpm)) {
        beganAtFt = toGo + std::fabs(vs) * dt / 60.0;  // the height before this step
        beganSec = sec - dt;
      }
      // The step that lands on the altitude ends what is left of the rate (less
      // than a step's worth of the deceleration and the remainder of a step).
      if (beganAtFt >= 0.0 && State().altitudeFt != level)
        maxDecel = std::max(maxDecel, (std::fabs(last) - std::fabs(vs)) / dt);
      beyond = std::max(beyond, (State().altitudeFt - level) * (c.fpm > 0 ? 1.0 : -1.0));
      if (State().altitudeFt == level && vs == 0.0) leveledSec = sec;
      last = vs;
    }
    ASSERT_GE(beganAtFt, 0.0) << "the full rate was never reached before the capture";
    // In proportion: within the distance of one frame at the rate.
    EXPECT_NEAR(beganAtFt, c.captureHeightFt, std::fabs(c.fpm) * dt / 60.0);
    ASSERT_GE(leveledSec, 0.0);
    EXPECT_LE(leveledSec - beganSec, kLevelWithinSec + dt);
    EXPECT_LE(maxDecel, kComfortFpmPerSec + 1e-6);
    EXPECT_LE(beyond, kAltitudeKeepingFt);
    EXPECT_LE(beyond, 0.0);  // the rig ends the capture on the altitude: it never passes it
  }
}

// Speed on pitch in a climb never gives a descending path. After a level
// segment the engines are still at the thrust that held it when the climb at a
// higher speed begins: the law wanted the acceleration from a descent (the
// aircraft sank 142 ft, 17000 to 16858 ft, in a flight). Each case accelerates
// toward a higher CAS or Mach with the level-off altitude above.
TEST_F(AircraftTest, SpeedOnPitchNeverDescendsInAClimbWhileItAccelerates) {
  struct Case {
    double startFt, startCasKt;
    double lever;  // below 0: the levers as the start left them (the thrust of level flight)
    double casKt, mach;  // the target: a CAS, or a Mach when mach > 0
    bool reachesTarget;  // with the thrust there is, the speed is reached
  };
  const Case cases[] = {
      {17000.0, 250.0, -1.0, 300.0, 0.0, false},  // level-flight thrust: it accelerates no faster than it can
      {17000.0, 250.0, 1.0, 300.0, 0.0, true},
      {17000.0, 230.0, 0.75, 290.0, 0.0, true},
      {10000.0, 240.0, -1.0, 320.0, 0.0, false},
      {28000.0, 270.0, -1.0, 0.0, 0.80, false},
      {28000.0, 270.0, 1.0, 0.0, 0.80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startFt + c.casKt + c.mach + c.lever);
    StartInAir(47.0, -122.0, c.startFt, c.startCasKt, 90.0);
    if (c.lever >= 0.0) {
      aircraft_->SetLevers(c.lever);
      sim_.SetToken(simtoken::kEngine1Lever.id, c.lever);
      sim_.SetToken(simtoken::kEngine2Lever.id, c.lever);
    }
    VerticalLaw law = Speed(c.casKt, c.startFt + 8000.0);
    law.holdMach = c.mach > 0.0;
    law.mach = c.mach;
    aircraft_->CommandVerticalLaw(law);
    double lowest = c.startFt, slowestRate = 0.0;
    for (int i = 0; i < 2000; ++i) {  // 110 s
      sim_.AdvanceToNextFrame();
      lowest = std::min(lowest, State().altitudeFt);
      slowestRate = std::min(slowestRate, State().verticalSpeedFpm);
    }
    EXPECT_EQ(slowestRate, 0.0);
    EXPECT_EQ(lowest, c.startFt);
    if (c.reachesTarget) {
      if (c.mach > 0.0) {
        EXPECT_NEAR(State().mach, c.mach, 0.005);
      } else {
        EXPECT_NEAR(State().calibratedAirspeedKt, c.casKt, 2.0);
      }
      EXPECT_GT(State().verticalSpeedFpm, 0.0);
    } else {
      EXPECT_GT(State().calibratedAirspeedKt, c.startCasKt - 0.5);  // it did not trade speed for height
    }
  }
}

}  // namespace

// Level at 240 kt, the speed law is given 250 kt (a limit below 10000 ft) and a
// climb while the autothrottle brings the levers up to climb thrust as it does
// (0.5 % a 200 ms tick). The path turns up no faster than 200 ft/min a second,
// so the law begins the climb while the speed is still short of its target:
// the speed meets 250 kt as the climb takes the thrust, not past it.
TEST_F(AircraftTest, SpeedOnPitchMeetsAHigherTargetWithoutPassingItAsTheThrustComesUp) {
  for (const double startFt : {5000.0, 8000.0}) {
    SCOPED_TRACE(startFt);
    StartInAir(47.0, -122.0, startFt, 240.0, 90.0);
    aircraft_->CommandVerticalLaw(Speed(240.0, startFt));
    Fly(30000);
    double lever = Token(simtoken::kEngine1Lever);
    aircraft_->CommandVerticalLaw(Speed(250.0, startFt + 12000.0));
    double peak = 0.0;
    for (int i = 0; i < 1500; ++i) {  // 83 s
      const uint64_t before = State().elapsedMs;
      sim_.AdvanceToNextFrame();
      if (State().elapsedMs / 200 != before / 200 && lever < 1.0) {
        lever = std::min(1.0, lever + 0.005);
        aircraft_->SetLevers(lever);
        sim_.SetToken(simtoken::kEngine1Lever.id, lever);
        sim_.SetToken(simtoken::kEngine2Lever.id, lever);
      }
      peak = std::max(peak, State().calibratedAirspeedKt);
    }
    EXPECT_GT(State().verticalSpeedFpm, 2000.0);
    EXPECT_LE(peak, 250.0);
  }
}

// A climb at 250 kt, within its capture of the level-off altitude, is given a
// much higher speed (a speed limit at a fix released as the fix is passed, the
// climb Mach taking over): the capture goes on to the altitude, as an
// autopilot's altitude capture does, and the speed is gained level. A speed
// law that took the capture's climb for speed stopped short of the altitude
// (28 ft below FL350) and sat there, accelerating, for minutes.
TEST_F(AircraftTest, ACaptureGivenAHigherSpeedStillLevelsOnTheAltitude) {
  for (const double levelFt : {10000.0, 35000.0}) {
    SCOPED_TRACE(levelFt);
    const double startFt = levelFt - 2000.0;
    StartInAir(47.0, -122.0, startFt, 250.0, 90.0);
    aircraft_->SetLevers(1.0);
    sim_.SetToken(simtoken::kEngine1Lever.id, 1.0);
    sim_.SetToken(simtoken::kEngine2Lever.id, 1.0);
    aircraft_->CommandVerticalLaw(Speed(250.0, levelFt));
    int frames = 0;
    while (levelFt - State().altitudeFt > 60.0 && frames++ < 20000) sim_.AdvanceToNextFrame();
    ASSERT_GT(State().verticalSpeedFpm, 0.0) << "still climbing into the capture";
    aircraft_->CommandVerticalLaw(Speed(330.0, levelFt));
    for (int i = 0; i < 1000; ++i) sim_.AdvanceToNextFrame();  // 55 s
    EXPECT_EQ(State().altitudeFt, levelFt);
  }
}
