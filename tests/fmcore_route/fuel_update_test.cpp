/*
 * Drives UpdateFuelAndGrossWeight with made-up tanks, engine states and clock times and checks the
 * fuel and gross weight it leaves in the performance record. Inputs, burn state and record belong
 * to the fixture, so successive Run calls in one test build on each other: the second call sees
 * the time and fuel of the first. Times are in hours, weights in thousand lb, fuel flow in lb per
 * hour.
 */
#include <gtest/gtest.h>

#include "fmcore/module/fmc_records.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/weights_fuel.h"
#include "fmcore/state/record_defaults.h"

namespace {

class FuelUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPerfDefaults(perf_);
    perf_.fuelSource = FUEL_CALC;
    SetTanks(100.0);
  }
  // Tank contents in thousand lb, at 10 lb a unit.
  void SetTanks(double thousandLb) {
    inputs_.tankQuantity[0] = static_cast<float>(thousandLb * 100.0);
    inputs_.tankQuantity[1] = inputs_.tankQuantity[2] = 0.0f;
    inputs_.fuelDensity = 10.0f;
  }
  void Run(double hours) { UpdateFuelAndGrossWeight(inputs_, burn_, perf_, hours); }

  FuelInputs inputs_{};
  FuelBurnState burn_{};
  PerfRecord perf_{};
};

TEST_F(FuelUpdate, EnginesStoppedTheFuelAndGrossWeightFollowTheTanks) {
  Run(10.0);
  EXPECT_DOUBLE_EQ(perf_.fuel, 100.0);
  // With no gross weight in the record, the update leaves it at 0 instead of making one up from
  // the fuel.
  EXPECT_EQ(perf_.grossWeight, 0.0f);
  perf_.grossWeight = 300.0f;
  perf_.zfw = 200.0f;
  SetTanks(120.0);
  Run(10.1);
  EXPECT_DOUBLE_EQ(perf_.fuel, 120.0);
  EXPECT_FLOAT_EQ(perf_.grossWeight, 320.0f);
}

TEST_F(FuelUpdate, EnginesRunningTheFuelIsIntegratedFromFuelFlow) {
  burn_.engineRunning[0] = burn_.engineRunning[1] = 1;
  burn_.fuelFlow[0] = burn_.fuelFlow[1] = 6000.0f;  // lb per hour
  Run(10.0);
  EXPECT_DOUBLE_EQ(perf_.fuel, 100.0);
  Run(10.0 + 1.0 / 120.0);  // 30 s: 50 lb per engine
  // 6000 lb per hour over 1/120 hour is 50 lb, so two engines take 0.1 off 100.0.
  EXPECT_NEAR(perf_.fuel, 99.9, 1e-9);
  EXPECT_NEAR(burn_.fuelUsed[0], 0.05, 1e-9);
  EXPECT_EQ(perf_.fuelSource, FUEL_CALC);
}

TEST_F(FuelUpdate, AClockJumpRetakesTheTanksOnlyWhenFarApart) {
  burn_.engineRunning[0] = 1;
  Run(10.0);
  // 90 against 100 in the tanks is far enough apart: after the one-hour jump the tanks win and
  // lastTime goes back to 0. The later 98 differs by only 2 and is kept.
  perf_.fuel = 90.0;
  Run(11.0);
  EXPECT_DOUBLE_EQ(perf_.fuel, 100.0);
  EXPECT_EQ(burn_.lastTime, 0.0);
  Run(12.0);
  perf_.fuel = 98.0;
  Run(13.0);
  EXPECT_DOUBLE_EQ(perf_.fuel, 98.0);
  EXPECT_EQ(burn_.lastTime, 13.0);
}

TEST_F(FuelUpdate, ManualFuelIgnoresTheTanksWhileEnginesAreStopped) {
  perf_.fuelSource = FUEL_MANUAL;
  perf_.fuel = 80.0;
  Run(10.0);
  EXPECT_DOUBLE_EQ(perf_.fuel, 80.0);
  perf_.fuel = -1.0;
  Run(10.1);
  EXPECT_DOUBLE_EQ(perf_.fuel, 0.0);
  // The gross weight follows the entered fuel, not the tanks.
  perf_.grossWeight = 388.0f;
  perf_.zfw = 288.0f;
  // Zfw 288 plus the entered 120 gives 408; the 100 in the tanks would give 388.
  perf_.fuel = 120.0;
  Run(10.2);
  EXPECT_FLOAT_EQ(perf_.grossWeight, 408.0f);
  EXPECT_DOUBLE_EQ(perf_.fuel, 120.0);
}

}  // namespace
