/*
 * Runs the 100 ms services tick, or one of its functions, on records owned by the test and
 * compares what comes out. Inputs go in as panel tokens or as fields of state_ and the block's
 * records; results are read back from state_, systems_ and air_. The fixture starts with the
 * simulation running on the ground, so a test for another condition has to override those tokens
 * before it ticks. The fuel flow test at the end needs no tick and builds its own model and air
 * data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "acsys/engines/engine_indications.h"
#include "common/sim/sim_tokens.h"
#include "services_fixture.h"

namespace {

class ServicesTickTest : public ServicesTest {};

// Pressure 0 replaces the fixture's 16384, which is what marks the simulation as running. The
// other inputs stay set through all twenty ticks, so work that waits for the counter to advance
// would show up too.
TEST_F(ServicesTickTest, BeforeTheSimulationRunsOnlyTheBusCopyIsRefreshed) {
  panel_.SetToken(simtoken::kAmbientPressure, 0);
  panel_.SetToken(simtoken::kEngine1FuelCut, 1);  // conditions that would otherwise send events
  panel_.SetToken(simtoken::kUtcDay, 3);
  apu_.apuSelector = 1;
  electrical_.leftBusPower = 2;
  // A byte copy of the whole record catches a write to any field, not just to those a test would
  // think of naming.
  std::vector<unsigned char> before(sizeof systems_);
  std::memcpy(before.data(), &systems_, sizeof systems_);
  for (int i = 0; i < 20; ++i) TickAdvancingCounter();
  EXPECT_EQ(std::memcmp(before.data(), &systems_, sizeof systems_), 0);
  EXPECT_TRUE(panel_.Events().empty());
  EXPECT_EQ(air_.altitude, 0.0);
  EXPECT_EQ(state_.leftBusPower, 2);
}

TEST_F(ServicesTickTest, IndicationsOfBothEnginesWithTheRightEnginesOffsets) {
  for (int i = 0; i < 2; ++i) {
    // The model's engines are indexed from 1 and the sim values from 0. Both sides get equal
    // inputs, so a difference between left and right can only come from PublishIndications.
    acsys::EngineModel& e = state_.engines[i + 1];
    e.modelN1 = 50;
    e.modelN2 = 75;
    e.modelEgt = 400;
    e.modelFuelFlow = 4;
    e.modelOilPressure = 40;
    state_.sim[i].oilTemperature = 60;
    state_.sim[i].auxiliary = 10;
    state_.sim[i].leverPercent = 33;
    state_.sim[i].thrust = 12000;
  }
  // Starting from 9 proves that the zeros are really written.
  systems_.engineZeroWords[0] = systems_.engineZeroWords[1] = 9;
  acsys::PublishIndications(state_, 15.0, &systems_);
  struct Case {
    const char* what;
    float left, right, leftExpected, rightExpected;
  };
  // The table copies the published values, so it must be built after the call.
  const Case cases[] = {
      {"N1", systems_.engineN1[0], systems_.engineN1[1], 50, 50.05f},
      {"N2", systems_.engineN2[0], systems_.engineN2[1], 75, 75.075f},
      {"EGT", systems_.engineEgt[0], systems_.engineEgt[1], 400, 404},
      {"fuel flow", systems_.engineFuelFlow[0], systems_.engineFuelFlow[1], 4, 4.02f},
      {"oil pressure", systems_.engineOilPressure[0], systems_.engineOilPressure[1], 40, 38.8f},
      {"oil temperature", systems_.engineOilTemperature[0], systems_.engineOilTemperature[1], 75, 75.5f},
      {"N2 complement", systems_.engineN2Complement[0], systems_.engineN2Complement[1], 15, 13},
      {"auxiliary", systems_.engineAuxiliary[0], systems_.engineAuxiliary[1], 10, 11},
      {"lever", systems_.throttleReference[0], systems_.throttleReference[1], 33, 33},
      {"thrust", systems_.engineThrust[0], systems_.engineThrust[1], 12000, 12000},
      {"zero words", systems_.engineZeroWords[0], systems_.engineZeroWords[1], 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.left, c.leftExpected, 1e-3) << c.what;
    EXPECT_NEAR(c.right, c.rightExpected, 1e-3) << c.what;
  }
}

TEST_F(ServicesTickTest, SimulatorEngineValuesInTheModelsUnits) {
  // 459.6 + 32 is the freezing point in Rankine; the remaining 900 Fahrenheit degrees divided by
  // 1.8 give 500 C.
  panel_.SetToken(simtoken::kEngine1Egt, 459.6 + 32 + 900);             // EGT 500 C as the simulator gives it
  panel_.SetToken(simtoken::kEngine1OilTemperature, 459.6 + 32 + 180);  // oil 100 C
  panel_.SetToken(simtoken::kEngine1Oil, 288 * 45);
  panel_.SetToken(simtoken::kEngine1Auxiliary, 26);
  panel_.SetToken(simtoken::kEngine1Lever, 0.4);
  panel_.SetToken(simtoken::kEngine1FuelFlow, 2500);  // N1 0: the simulator's own fuel flow stays
  Tick();
  EXPECT_NEAR(state_.sim[0].egt, 500, 1e-9);
  EXPECT_NEAR(state_.sim[0].oilTemperature, 100, 1e-9);
  EXPECT_NEAR(state_.sim[0].oilValue, 45, 1e-12);
  EXPECT_NEAR(state_.sim[0].auxiliary, 10, 1e-12);
  EXPECT_NEAR(state_.sim[0].leverPercent, 40, 1e-12);
  EXPECT_EQ(state_.sim[0].fuelFlow, 2500);

  panel_.SetToken(simtoken::kEngine1N1, 60);  // running: the model's fuel flow, within its limits
  Tick();
  EXPECT_EQ(state_.sim[0].fuelFlow, acsys::kMinModelFuelFlow);  // empty tables
}

TEST(ModelFuelFlow, LimitedToTheEnginesRange) {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  m.thrustTable.rows = 3;
  m.thrustTable.columns = 3;
  // Row 0 and column 0 hold the keys, with N1 0 and 110 down the side. N1 55 lies halfway, so the
  // cell value is 0.6.
  const double grid[3][3] = {{0, 0, 1}, {0, 0, 0}, {110, 1.2, 1.2}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.thrustTable.grid[r][c] = grid[r][c];
  m.staticThrust = 60000;
  m.fuelFlowScalar = 0.5;
  AirDataRecord air{};
  air.totalPressureRatio = 1;
  air.totalTemperatureRatio = 1;
  air.temperatureRatio = 1;
  air.inletTemperature = 15;
  // N1 110 gives 0.5 * 60000 * 1.2 = 36000, which is cut to 34000; N1 0 gives 0, which is raised
  // to 1321; N1 55 gives 18000 and passes unchanged.
  const std::pair<double, double> cases[] = {{110, 34000}, {55, 0.5 * 60000 * 0.6}, {0, 1321}};
  for (const auto& [n1, expected] : cases)
    EXPECT_NEAR(acsys::ModelFuelFlow(n1, air, m), expected, 1e-6) << n1;
}

}  // namespace
