#include <gtest/gtest.h>

#include "acsys/engines/engine_start_model.h"
#include "common/sim/sim_tokens.h"
#include "services_fixture.h"

namespace {

constexpr double kT2 = 15.0;

class GroundStartTest : public ServicesTest {
 protected:
  GroundStartTest() {
    panel_.SetToken(simtoken::kOutsideAirTemperature, kT2);
    panel_.SetToken(simtoken::kInletTemperature, kT2 / 256);
    antiIce_.fuelControlLeft = 1;
    antiIce_.fuelConditionLeft = 1;
    antiIce_.starterLeft = 1;
    irs_.ignitionLeft = 1;
    engineStart_.startAirLeft = 30;
  }
  // One tick; the simulator's engine switch follows the toggle events.
  void StartTick() {
    panel_.ClearEvents();
    TickAdvancingCounter();
    if (panel_.CountEvents(acsys::kEngineSwitchToggle[0]) > 0) panel_.SetToken(simtoken::kEngine1Switch, 1);
  }
  float N2() const { return systems_.engineN2[0]; }
};

TEST_F(GroundStartTest, IgnitionHeatsTheEngineAndLightOffRepeatsUntilCombustion) {
  int ticks = 0;
  while (N2() <= 15.0f && ticks++ < 1000) StartTick();
  ASSERT_GT(N2(), 15.0f) << "the starter never turned the engine";
  EXPECT_EQ(panel_.Token(simtoken::kEngine1Switch), 1.0);  // the starter run switched the engine on

  float lastEgt = systems_.engineEgt[0];
  int ignitionTicks = 0;
  while (N2() <= 40.0f && ticks++ < 2000) {
    StartTick();
    ++ignitionTicks;
    EXPECT_GE(systems_.engineFuelFlow[0], 1.0f);
    EXPECT_GT(systems_.engineEgt[0], lastEgt);
    EXPECT_LT(systems_.engineEgt[0], kT2 + 500);
    EXPECT_EQ(panel_.CountEvents(acsys::kEngineLightOff[0]), 0);
    lastEgt = systems_.engineEgt[0];
  }
  ASSERT_GT(N2(), 40.0f);
  EXPECT_GT(ignitionTicks, 100);  // 0.12 % a tick from 15 to 40
  EXPECT_GT(lastEgt, kT2 + 250);

  for (int i = 0; i < 5; ++i) {
    StartTick();
    ASSERT_EQ(panel_.Events().size(), 1u);
    EXPECT_EQ(panel_.Events()[0].id, acsys::kEngineLightOff[0]);
    EXPECT_EQ(panel_.Events()[0].value, acsys::kLightOffValue);
  }
  panel_.SetToken(simtoken::kEngine1Activity, 1);  // the simulator reports combustion
  StartTick();
  EXPECT_EQ(panel_.CountEvents(acsys::kEngineLightOff[0]), 0);
  EXPECT_EQ(panel_.CountEvents(acsys::kEngineLightOff[1]), 0);
}

TEST(EngineAfterCombustion, FollowsSlowlyForAHundredTicksThenTheSimulator) {
  FakePanel panel;
  acsys::EngineSwitches sw;
  acsys::SimEngineValues sim;
  sim.combustion = 1;
  sim.n1 = 22;
  sim.n2 = 60;
  sim.egt = 480;
  sim.fuelFlow = 1800;
  sim.oilValue = 40;
  acsys::EngineConditions c;
  c.inletTemperature = 15;
  acsys::EngineModel e;
  e.modelN1 = 12;
  e.modelN2 = 42;
  e.modelEgt = 600;
  e.modelFuelFlow = 1.2f;
  e.modelOilPressure = 20;
  e.targetN1 = 26;
  e.targetN2 = 65;
  e.targetEgt = 515;
  e.targetFuelFlow = 1.6f;
  e.targetOil = 35;

  struct Step {
    float acsys::EngineModel::*value;
    float target;  // the target of the phase
    double k;
  };
  for (int tick = 1; tick <= 102; ++tick) {
    const acsys::EngineModel before = e;
    acsys::StepEngineModel(0, sw, sim, c, &e);
    const bool following = tick > 100;
    const Step steps[] = {
        {&acsys::EngineModel::modelN1, following ? 22.0f : 26.0f, following ? 25.0 : 100.0},
        {&acsys::EngineModel::modelN2, following ? 60.0f : 65.0f, following ? 25.0 : 100.0},
        {&acsys::EngineModel::modelEgt, following ? 480.0f : 515.0f, following ? 50.0 : 100.0},
        {&acsys::EngineModel::modelFuelFlow, following ? 1.8f : 1.6f, following ? 25.0 : 100.0},
        {&acsys::EngineModel::modelOilPressure, following ? 40.0f : 35.0f, 100.0},
    };
    for (const Step& s : steps) {
      const float x = before.*s.value;
      EXPECT_NEAR(e.*s.value, x + (s.target - x) / s.k, 1e-3) << "tick " << tick;
    }
  }
  EXPECT_EQ(e.runCount, 102);
  EXPECT_EQ(e.startPhase, 0);  // the run flag is set
  EXPECT_TRUE(panel.Events().empty());
}

TEST(EngineInTheAir, WindmillsWithTheAirspeed) {
  FakePanel panel;
  acsys::EngineSwitches sw;
  sw.fuelControl = 0;
  sw.starter = 0;
  acsys::SimEngineValues sim;
  acsys::EngineConditions c;
  c.onGround = false;
  c.calibratedAirspeed = 220;
  c.inletTemperature = -10;
  acsys::EngineModel e;
  acsys::StepEngineModel(1, sw, sim, c, &e);
  EXPECT_FLOAT_EQ(e.targetN2, 18.0f);  // 22 x 180 / 220
  EXPECT_FLOAT_EQ(e.targetN1, 18.0f * 3 / 5);
  EXPECT_EQ(e.startPhase, 1);  // no combustion in the air: a start is under way
  EXPECT_EQ(e.egtCoolCount, 7.0f);  // cooling toward T2 with k 7 + 10
  EXPECT_NEAR(e.modelEgt, -10.0 / 17, 1e-6);
  EXPECT_TRUE(panel.Events().empty());
}

}  // namespace
