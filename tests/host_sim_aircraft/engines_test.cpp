// The stand-in's engines: the throttle key event, the spool lag toward the lever
// model's N1, net thrust, fuel flow and burn, and the speed they give.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft_fixture.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/throttle_lever_model.h"
#include "common/sim/sim_tokens.h"
#include "host/sim/aircraft/engines.h"

namespace {

TEST_F(AircraftTest, ThrottleEventSpoolsBothEnginesTowardTheLeverModelsN1) {
  aircraft_->SetTerrainElevation(430.0);
  aircraft_->SetFuel(0, 3000.0);
  aircraft_->SetFuel(1, 6000.0);
  aircraft_->SetFuel(2, 3000.0);
  aircraft_->StartParked({{47.45, -122.31}, 180.0});
  Attach();
  sim_.AdvanceToNextFrame();
  const double idleN1 = Token(simtoken::kEngine1N1);
  EXPECT_EQ(Token(simtoken::kOnGround), 1.0);
  EXPECT_EQ(Token(simtoken::kEngine1Activity), 1.0);
  EXPECT_EQ(Token(simtoken::kEngine2Activity), 1.0);
  EXPECT_NEAR(Token(simtoken::kRadioAltitudeM) / 0.3048 - 17.0, 0.0, 1e-9);  // radio altitude on the field

  sim_.TriggerKeyEvent(0x100A1, 13107);  // 80 %
  EXPECT_EQ(Token(simtoken::kEngine1Lever), 13107 / 16384.0);
  EXPECT_EQ(Token(simtoken::kEngine2Lever), 13107 / 16384.0);
  const double tatC = Token(simtoken::kInletTemperature) * 256.0;
  const double target = N1ForThrottlePosition(13107 / 16384.0 * 100.0, 0.0, tatC, 430.0, nullptr, nullptr,
                                              &model_->Model());
  ASSERT_GT(target, idleN1 + 30.0);
  const int frames = 40;
  for (int i = 0; i < frames; ++i) sim_.AdvanceToNextFrame();
  const double seconds = frames * sim_.FramePeriodMs() / 1000.0;
  const double expected = target + (idleN1 - target) * std::exp(-seconds / sim::aircraft::kSpoolTimeConstantSec);
  EXPECT_NEAR(Token(simtoken::kEngine1N1), expected, 1e-6);
  EXPECT_EQ(Token(simtoken::kEngine2N1), Token(simtoken::kEngine1N1));

  // Standing still: no ram drag, the table thrust at the total pressure.
  const double n1 = Token(simtoken::kEngine1N1);
  const double thrust = ThrustFromTable(n1, 0.0, tatC, &model_->Model()) * model_->Model().staticThrust *
                        (Token(simtoken::kAmbientPressure) / 16384.0);
  EXPECT_NEAR(Token(simtoken::kEngine1Thrust), thrust, 1e-6 * thrust);
  EXPECT_NEAR(Token(simtoken::kEngine1FuelFlow), std::max(1321.0, 0.578 * thrust), 1e-6);
  EXPECT_NEAR(Token(simtoken::kEngine1N2), 60.0 + 0.4 * n1, 1e-9);
  EXPECT_NEAR((Token(simtoken::kEngine1Egt) - 459.6 - 32.0) * 5.0 / 9.0, tatC + 150.0 + 6.5 * n1, 1e-6);
  // The aircraft stands on its brakes; the tanks give what the engines burn.
  EXPECT_EQ(Token(simtoken::kMach), 0.0);
  EXPECT_LT(Token(simtoken::kFuelTank1) + Token(simtoken::kFuelTank3) + Token(simtoken::kFuelTank2), 12000.0);
  EXPECT_NEAR(Token(simtoken::kFuelTank3) / Token(simtoken::kFuelTank1), 2.0, 1e-9);
}

// The autothrottle advances the lever 2 % every 200 ms and pulls it back to where
// the engine is when the engine lags by more than two such steps. An engine that
// spooled as slowly as the gauges' own smoothed indication made the levers saw
// back and forth instead of advancing.
TEST_F(AircraftTest, EngineKeepsUpWithALeverAdvancingTwoPercentEveryFifthOfASecond) {
  aircraft_->SetTerrainElevation(430.0);
  aircraft_->SetFuel(0, 3000.0);
  aircraft_->SetFuel(1, 6000.0);
  aircraft_->SetFuel(2, 3000.0);
  aircraft_->StartParked({{47.45, -122.31}, 180.0});
  Attach();
  sim_.AdvanceToNextFrame();
  const double tatC = Token(simtoken::kInletTemperature) * 256.0;
  const uint64_t tickMs = 200;
  double worstLag = -INFINITY;
  for (double lever = 6.0; lever <= 96.0; lever += 2.0) {
    sim_.TriggerKeyEvent(0x100A1, static_cast<UINT32>(lever * 163.83));
    sim_.Advance(tickMs);
    // The N1 two steps back along the lever: the engine must be at least there.
    const double twoStepsBack = N1ForThrottlePosition(Token(simtoken::kEngine1Lever) * 100.0 - 4.0, 0.0, tatC, 430.0,
                                                      nullptr, nullptr, &model_->Model());
    worstLag = std::max(worstLag, twoStepsBack - Token(simtoken::kEngine1N1));
  }
  EXPECT_LT(worstLag, 0.0);
}

TEST_F(AircraftTest, StartInTheAirIsTrimmedAndTheLeversChangeTheSpeed) {
  StartInAir(47.0, -122.0, 10000.0, 250.0, 90.0);
  const double lever = Token(simtoken::kEngine1Lever);
  EXPECT_GT(lever, 0.0);
  EXPECT_LT(lever, 1.0);
  Fly(20 * 1000);
  // Thrust meets drag: the speed holds.
  EXPECT_NEAR(State().calibratedAirspeedKt, 250.0, 0.5);
  EXPECT_NEAR(Token(simtoken::kEngine1Thrust) + Token(simtoken::kEngine2Thrust), State().dragLbf,
              0.01 * State().dragLbf);

  sim_.TriggerKeyEvent(0x100A1, 16383);
  Fly(30 * 1000);
  const double fast = State().calibratedAirspeedKt;
  EXPECT_GT(fast, 265.0);
  sim_.TriggerKeyEvent(0x100A1, 0);
  Fly(60 * 1000);
  EXPECT_LT(State().calibratedAirspeedKt, fast - 15.0);
}

TEST_F(AircraftTest, SettledN1IsTheN1TheLeverAsksForInTheAirsTokens) {
  // What acsys expects from the lever, worked out from the tokens it reads.
  StartInAir(47.0, -122.0, 24000.0, 290.0, 30.0);
  for (int raw : {9000, 16383, 4000}) {
    SCOPED_TRACE(raw);
    sim_.TriggerKeyEvent(0x100A1, raw);
    Fly(30 * 1000);
    const double expected = N1ForThrottlePosition(
        Token(simtoken::kEngine1Lever) * 100.0, Token(simtoken::kMach) / 20480.0,
        Token(simtoken::kInletTemperature) * 256.0, Token(simtoken::kAltitudeFt), nullptr, nullptr, &model_->Model());
    EXPECT_NEAR(Token(simtoken::kEngine1N1), expected, 0.2);
    EXPECT_NEAR(Token(simtoken::kEngine2N1), expected, 0.2);
  }
}

TEST_F(AircraftTest, HandlesAddTheirDragAndTheLiftGivesTheAngleOfAttack) {
  StartInAir(47.0, -122.0, 5000.0, 200.0, 0.0);
  sim_.AdvanceToNextFrame();
  const PerformanceModel& m = model_->Model();
  const double q = 0.5 * State().air.densitySlugFt3 * std::pow(State().trueAirspeedKt * 1.6878098571, 2);
  const double lift = aircraft_->GrossWeightLb() / (q * m.wingArea);
  EXPECT_NEAR(Token(simtoken::kAngleOfAttack), (lift - 0.25) / 5.5, 1e-9);
  const double clean = State().dragLbf;

  struct Case {
    simtoken::TokenInfo handleToken;
    double handle, coefficient;
  };
  const Case cases[] = {{simtoken::kGearHandle, 16384, m.cdGear},
                        {simtoken::kFlapHandle, 8192, m.cdFlaps * m.flapLimit * 0.5},
                        {simtoken::kSpoilerHandle, 16384, m.cdSpoilers * m.spoilerLimit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handleToken.name);
    sim_.SetToken(c.handleToken.id, c.handle);
    sim_.AdvanceToNextFrame();
    const double qNow = 0.5 * State().air.densitySlugFt3 * std::pow(State().trueAirspeedKt * 1.6878098571, 2);
    const double liftNow = aircraft_->GrossWeightLb() / (qNow * m.wingArea);
    const double cd = DragCoefficient(State().mach, &m) +
                      liftNow * liftNow / (3.141592653589793 * m.aspectRatio * m.oswaldEfficiency) + c.coefficient;
    EXPECT_NEAR(State().dragLbf, qNow * m.wingArea * cd, 1e-6 * State().dragLbf);
    EXPECT_GT(State().dragLbf, clean * 1.05);
    sim_.SetToken(c.handleToken.id, 0);
  }
}

TEST_F(AircraftTest, CommandedClimbLevelsAtItsAltitude) {
  StartInAir(47.0, -122.0, 10000.0, 250.0, 90.0);
  aircraft_->CommandVerticalSpeed(2000.0, 11000.0);
  Fly(10 * 1000);
  EXPECT_NEAR(Token(simtoken::kVerticalSpeed) * 0.7689, 2000.0, 1e-9);
  EXPECT_GT(Token(simtoken::kAltitudeFt), 10300.0);
  EXPECT_LT(Token(simtoken::kAltitudeFt), 10400.0);
  Fly(30 * 1000);
  EXPECT_EQ(Token(simtoken::kAltitudeFt), 11000.0);
  EXPECT_EQ(Token(simtoken::kVerticalSpeed), 0.0);
}

}  // namespace
