#include <gtest/gtest.h>

#include <cmath>

#include "acsys/engines/apu_model.h"
#include "acsys/engines/engine_cuts.h"
#include "common/sim/sim_tokens.h"
#include "services_fixture.h"

namespace {

TEST(ApuStartCurve, DocumentedPointsAndInterpolation) {
  struct Case {
    double progress;
    float egtBefore;
    float n, egt;
  };
  const Case cases[] = {
      {22, 300, 20, 455},
      {80, 300, 99.8f, 384},
      {95, 300, 99.8f, 384},
      {26, 300, 25, 578},   // halfway 455 .. 701, truncated
      {10, 300, 5, 243},    // row 2 of the cooling line: 300 - 28.5 x 2
      {7.5, 300, 3.5f, 257},  // between rows 1 and 2 of the cooling line
      {3, 10, 1.2f, 15},    // EGT not above T2: the line is T2
  };
  for (const Case& c : cases) {
    float n = -1, egt = c.egtBefore;
    acsys::ApuStartCurve(c.progress, 15, &n, &egt);
    EXPECT_NEAR(n, c.n, 1e-4) << c.progress;
    EXPECT_EQ(egt, c.egt) << c.progress;
  }
  float n = 7, egt = 123;
  acsys::ApuStartCurve(0, 15, &n, &egt);  // no progress: nothing changes
  EXPECT_EQ(n, 7);
  EXPECT_EQ(egt, 123);
}

class ApuTest : public ServicesTest {};

TEST_F(ApuTest, RunningAtModuleStartThenShutDown) {
  apu_.apuSelector = 2;
  panel_.SetToken(simtoken::kInletTemperature, 20.0 / 256);
  Tick();
  EXPECT_FLOAT_EQ(systems_.apuN1, 99.8f);
  EXPECT_FLOAT_EQ(systems_.apuEgt, 384.0f);

  apu_.apuSelector = 0;
  Tick();
  EXPECT_NEAR(systems_.apuN1, 99.8 * 0.99, 1e-3);
  EXPECT_NEAR(systems_.apuEgt, 384 + (20 - 384) / 16.0, 1e-3);  // cool count 6, k 16
  EXPECT_EQ(state_.apuProgress, 0.0);
}

TEST_F(ApuTest, StartAdvancesProgressEachTick) {
  apu_.apuSelector = 1;
  for (int i = 0; i < 200; ++i) Tick();  // progress 24
  EXPECT_NEAR(state_.apuProgress, 24.0, 1e-9);
  EXPECT_NEAR(systems_.apuN1, 20 + 10 * 2.0 / 8, 1e-3);
}

TEST(OilLossLimit, FallsToThreeAndClampsThePressure) {
  acsys::EngineModel e;
  e.modelOilPressure = 35;
  acsys::ApplyOilLossLimit(0, &e);  // no failure: the limit follows the pressure
  EXPECT_EQ(e.lowOilLimit, 35.0f);
  int ticks = 0;
  float previous = e.lowOilLimit;
  while (ticks++ < 5000) {
    acsys::ApplyOilLossLimit(acsys::kOilLossFailure, &e);
    EXPECT_LE(e.modelOilPressure, e.lowOilLimit + 1e-6f);
    if (e.lowOilLimit == previous) break;
    EXPECT_NEAR(previous - e.lowOilLimit, 0.01f, 1e-4);
    previous = e.lowOilLimit;
  }
  EXPECT_LE(e.lowOilLimit, 3.0f);
  EXPECT_GT(e.lowOilLimit, 2.98f);
  EXPECT_EQ(e.modelOilPressure, 2.0f);
}

class EngineCutsTest : public ServicesTest {};

TEST_F(EngineCutsTest, FuelSwitchOffCutsOnEveryFifthTick) {
  antiIce_.fuelControlLeft = 0;  // left fuel off, right on
  antiIce_.fuelControlRight = 1;
  antiIce_.fuelConditionRight = 1;
  panel_.SetToken(simtoken::kEngine1FuelCut, 1);
  panel_.SetToken(simtoken::kEngine2FuelCut, 1);
  const int expectedAfter[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2};
  for (int expected : expectedAfter) {
    Tick();
    EXPECT_EQ(panel_.CountEvents(acsys::kEngineFuelCut[0]), expected);
  }
  EXPECT_EQ(panel_.CountEvents(acsys::kEngineFuelCut[1]), 0);

  services_.notReady = 1;  // not while the systems module is not ready
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(panel_.CountEvents(acsys::kEngineFuelCut[0]), 2);
}

TEST_F(EngineCutsTest, FailureCutsEveryTickAndEmptyTankOnce) {
  antiIce_.fuelControlLeft = antiIce_.fuelControlRight = 1;
  antiIce_.fuelConditionLeft = antiIce_.fuelConditionRight = 1;
  irs_.engineFailureRight = 5;
  panel_.SetToken(simtoken::kEngine2FuelCut, 1);
  panel_.SetToken(simtoken::kFuelTank2, 150);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(panel_.CountEvents(acsys::kEngineFuelCut[1]), 3);
  EXPECT_EQ(panel_.CountEvents(acsys::kTankEmptyEvents[0]), 0);

  panel_.SetToken(simtoken::kFuelTank2, 0);  // a drop of 150 gallons to empty
  Tick();
  Tick();
  EXPECT_EQ(panel_.CountEvents(acsys::kTankEmptyEvents[0]), 1);
  EXPECT_EQ(panel_.CountEvents(acsys::kTankEmptyEvents[1]), 1);
}

}  // namespace
