// The guidance's small routines: intercept schedules, bank limit, drift
// correction, climb speed schedule, step altitude and hold turn bank.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fmc/hold_path_record.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/speed_schedules.h"
#include "fmcore/nav/geodesy.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

enum class Schedule { kIntercept, kHold, kOffset };

struct InterceptCase {
  Schedule schedule;
  float crossTrack;
  float expected;  // heading 090, hold leg course 100
};

class InterceptSchedules : public ::testing::TestWithParam<InterceptCase> {};

TEST_P(InterceptSchedules, CorrectTheHeadingByBand) {
  const InterceptCase& c = GetParam();
  float heading = 0.0f;
  switch (c.schedule) {
    case Schedule::kIntercept: heading = InterceptHeading(90.0f, c.crossTrack); break;
    case Schedule::kHold: heading = HoldInterceptHeading(90.0f, c.crossTrack, 100.0f); break;
    case Schedule::kOffset: heading = OffsetInterceptHeading(90.0f, c.crossTrack); break;
  }
  EXPECT_FLOAT_EQ(heading, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, InterceptSchedules,
    ::testing::Values(InterceptCase{Schedule::kIntercept, 2.0f, 60.0f}, InterceptCase{Schedule::kIntercept, 0.03f, 90.0f},
                      InterceptCase{Schedule::kIntercept, -2.0f, 120.0f},
                      InterceptCase{Schedule::kIntercept, 20.0f, 45.0f},
                      InterceptCase{Schedule::kIntercept, 15.0f, 90.0f},  // on a limit: none
                      InterceptCase{Schedule::kIntercept, 1.4f, 90.0f},
                      InterceptCase{Schedule::kIntercept, -0.5f, 95.0f},
                      InterceptCase{Schedule::kIntercept, 0.07f, 89.0f},
                      InterceptCase{Schedule::kHold, 0.04f, 100.0f},  // within 0.05: the leg course
                      InterceptCase{Schedule::kHold, 0.2f, 100.0f},   // on a limit: the leg course
                      InterceptCase{Schedule::kHold, 3.0f, 75.0f}, InterceptCase{Schedule::kHold, -16.0f, 115.0f},
                      InterceptCase{Schedule::kHold, 0.07f, 89.5f},
                      InterceptCase{Schedule::kOffset, 3.0f, 45.0f}, InterceptCase{Schedule::kOffset, -1.0f, 100.0f},
                      InterceptCase{Schedule::kOffset, 0.3f, 88.5f}, InterceptCase{Schedule::kOffset, 0.05f, 90.0f}));

class GuidanceMaths : public GuidanceTest {};

TEST_F(GuidanceMaths, BankLimitBySelector) {
  struct Case {
    int32_t selector;
    float tas;
    float bank;
  };
  // A selector outside 0..5 used to give 0, an infinite turn radius: it now flies AUTO.
  for (const Case& c : {Case{0, 150, 25}, Case{0, 450, 25}, Case{1, 250, 5}, Case{3, 250, 15}, Case{5, 250, 25},
                        Case{9, 250, 25}, Case{-1, 250, 25}}) {
    autoflight_.bankLimit = c.selector;
    EXPECT_EQ(BankLimit(m_.autoflight, c.tas), c.bank) << "selector " << c.selector;
  }
  m_.autoflight = nullptr;
  EXPECT_EQ(BankLimit(m_.autoflight, 250), 0.0f);
}

TEST_F(GuidanceMaths, WindCorrectedHeadingTurnsIntoTheCrosswind) {
  struct Case {
    float tas;
    double windFrom;
    double windSpeed;
    double expected;
  };
  // A crosswind from the left stronger than the airspeed used to give asin below
  // -1, a NaN heading: the course is kept as on the right.
  for (const Case& c : {Case{300, 360, 30, 90 - 5.7391704}, Case{300, 180, 30, 90 + 5.7391704},
                        Case{20, 360, 30, 90}, Case{20, 180, 30, 90}, Case{300, 90, 0, 90}, Case{0, 360, 30, 90}}) {
    m_.guidance.trueAirspeed = c.tas;
    m_.guidance.windDirection = c.windFrom;
    m_.guidance.windSpeed = c.windSpeed;
    const double heading = WindCorrectedHeading(m_.guidance, 90.0);
    EXPECT_NEAR(heading, c.expected, 1e-4) << c.tas << " kt, wind " << c.windFrom << "/" << c.windSpeed;
  }
  m_.guidance.trueAirspeed = 300;
  m_.guidance.windDirection = 272;  // straight from the left of course 002
  m_.guidance.windSpeed = 30;
  EXPECT_NEAR(WindCorrectedHeading(m_.guidance, 2.0), 360.0 - 5.7391704 + 2.0, 1e-3);  // folded into 0..360
}

TEST_F(GuidanceMaths, ClimbSpeedRampsFromV2AfterTheAccelerationHeight) {
  AirportRunwayRecord runway{};
  runway.runwayLength = 10000;
  runway.elevation = 500;
  PerfRecord& p = m_.perfAct;
  p.accelHeight = 1000;
  p.v2 = 140;
  p.climbRestrictionAltitude = 10000;
  p.climbRestrictionSpeed = 250;
  EXPECT_DOUBLE_EQ(ClimbTargetSpeed(m_.perfAct, 1400, &runway), 155.0);                           // below the height
  EXPECT_NEAR(ClimbTargetSpeed(m_.perfAct, 2000, &runway), 155.0 + 500.0 / 1500.0 * 95.0, 1e-9);  // 186.7
  EXPECT_DOUBLE_EQ(ClimbTargetSpeed(m_.perfAct, 5000, &runway), 250.0);  // the restriction caps the climb CAS
  p.climbRestrictionAltitude = 0;
  p.climbTransitionAltitude = 0;
  EXPECT_NEAR(ClimbTargetSpeed(m_.perfAct, 2000, &runway), 155.0 + 500.0 / 1500.0 * 75.0, 1e-9);  // toward 230
  EXPECT_DOUBLE_EQ(ClimbTargetSpeed(m_.perfAct, 5000, &runway), 300.0);                           // climb CAS
  EXPECT_FLOAT_EQ(ClimbTargetSpeed(m_.perfAct, 35000, &runway), 0.8f);  // the Mach above the crossover
  p.v2 = 90;
  EXPECT_DOUBLE_EQ(ClimbTargetSpeed(m_.perfAct, 1000, &runway), 170.0);
  p.climbSpeedCapActive = 1;
  p.climbSpeedCap = 220;
  EXPECT_DOUBLE_EQ(ClimbTargetSpeed(m_.perfAct, 5000, nullptr), 220.0);
}

TEST_F(GuidanceMaths, DescentSpeedFollowsRestrictionsThenMachOrCas) {
  PerfRecord& p = m_.perfAct;  // defaults: 300 / .80, 240 at or below 10000
  p.descentRestrictionAltitude = 5000;
  p.descentRestrictionSpeed = 210;
  EXPECT_DOUBLE_EQ(DescentTargetSpeed(m_.perfAct, 4000), 210.0);
  EXPECT_DOUBLE_EQ(DescentTargetSpeed(m_.perfAct, 10000), 240.0);
  EXPECT_DOUBLE_EQ(DescentTargetSpeed(m_.perfAct, 20000), 300.0);
  EXPECT_FLOAT_EQ(DescentTargetSpeed(m_.perfAct, 37000), 0.8f);
}

TEST_F(GuidanceMaths, StepAltitudeStopsWithinHalfAStepOfTheOptimum) {
  EXPECT_EQ(StepAltitudeToward(31000, 4000, 36500), 35000);  // 39000 overshoots by more than 2000
  EXPECT_EQ(StepAltitudeToward(31000, 4000, 37500), 39000);
  EXPECT_EQ(StepAltitudeToward(31000, 4000, 29000), 31000);  // never below the cruise altitude
  // A negative step size used to step away from the optimum for ever.
  EXPECT_EQ(StepAltitudeToward(31000, -2000, 36500), 31000);

  // The optimum of the aircraft's table at 300,000 lb over a long trip is 36200 ft.
  m_.perfAct.cruiseAltitude = 31000;
  m_.perfAct.stepSize = 1;
  EXPECT_EQ(NextStepAltitude(m_.perfAct, m_.fmcState, 300000.0f, 9999.0f), 35000);
  m_.perfAct.stepSize = 0;
  EXPECT_EQ(NextStepAltitude(m_.perfAct, m_.fmcState, 300000.0f, 9999.0f), 31000);
  m_.perfAct.stepSize = -4000;
  EXPECT_EQ(NextStepAltitude(m_.perfAct, m_.fmcState, 300000.0f, 9999.0f), 31000);
}

TEST_F(GuidanceMaths, HoldTurnBankFromTheTurnDiameterAndCrosswind) {
  HoldPathRecord hold{};
  hold.pointLat[0] = 50.0;
  hold.pointLon[0] = 8.0;
  ProjectGreatCircle(50.0, 8.0, 4.0, 0.0, hold.pointLat[1], hold.pointLon[1]);
  RouteLeg leg{};
  leg.holdInboundCourse = 90;
  leg.holdTurnLeft = 0;
  m_.guidance.trueAirspeed = 200.0f;
  const double v2 = std::pow(200.0 * 1.6878, 2.0);
  const double stillAir = std::atan(v2 / (4.0 * 0.5 * 32.2 * 6080.0)) * 180.0 / 3.141592654;
  EXPECT_NEAR(HoldTurnBank(m_.guidance, hold, leg, 1), stillAir, 0.01);

  // A wind from the right widens a right-hand turn at the fix: a shallower bank.
  m_.guidance.windDirection = 180;
  m_.guidance.windSpeed = 30;
  const float widened = HoldTurnBank(m_.guidance, hold, leg, 1);
  EXPECT_LT(widened, stillAir);
  // At the far end the same wind narrows it: the full bank.
  EXPECT_EQ(HoldTurnBank(m_.guidance, hold, leg, 2), 25.0f);

  // A crosswind larger than the diameter used to give a negative bank, and a
  // pattern of no width a bank of 90 degrees: both now fly 25.
  ProjectGreatCircle(50.0, 8.0, 0.4, 0.0, hold.pointLat[1], hold.pointLon[1]);
  m_.guidance.windSpeed = 60;
  EXPECT_EQ(HoldTurnBank(m_.guidance, hold, leg, 2), 25.0f);
  hold.pointLat[1] = hold.pointLat[0];
  hold.pointLon[1] = hold.pointLon[0];
  m_.guidance.windSpeed = 0;
  EXPECT_EQ(HoldTurnBank(m_.guidance, hold, leg, 1), 25.0f);
}

TEST_F(GuidanceMaths, WindAndTrackFillTheGuidanceView) {
  airData_.trueAirspeed = 300.0;
  WindInputs in;
  in.trueHeadingDeg = 90.0;
  in.magneticHeadingDeg = 88.0;
  in.magneticVariationDeg = 2.0;
  in.windNorthMs = -10.0;  // blowing to the south: from the north
  UpdateWindAndTrack(m_, in);
  EXPECT_FLOAT_EQ(m_.guidance.trueAirspeed, 300.0f);
  EXPECT_NEAR(m_.guidance.windSpeed, 19.394, 1e-9);
  EXPECT_NEAR(m_.guidance.windDirection, 358.0, 1e-3);
  EXPECT_NEAR(m_.guidance.groundSpeed, std::hypot(300.0, 19.394), 1e-6);
  // Over the ground: 300 kt east and 19.4 kt south, less the variation.
  EXPECT_NEAR(m_.guidance.track, std::atan2(300.0, -19.394) * 180.0 / 3.141592654 - 2.0, 1e-3);
}

}  // namespace
