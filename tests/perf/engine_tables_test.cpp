#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/perf/engine_tables.h"
#include "thrust_table_fixture.h"

namespace {

// At 15 C the corrected N1 equals the N1.
constexpr double kIsaSeaLevel = 15.0;

struct LookupCase {
  const char* name;
  double n1;
  double mach;
  double expectedThrust;
};

class ThrustLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ThrustLookup, InterpolatesOrClampsAsDocumented) {
  const PerformanceModel m = SmallThrustModel();
  const LookupCase& c = GetParam();
  EXPECT_NEAR(ThrustFromTable(c.n1, c.mach, kIsaSeaLevel, &m), c.expectedThrust, 1e-12);
  // The fuel-flow table is the same shape times 10.
  EXPECT_NEAR(FuelFlowFromTable(c.n1, c.mach, kIsaSeaLevel, &m), 10 * c.expectedThrust, 1e-11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThrustLookup,
    ::testing::Values(LookupCase{"OnNodes", 60, 0.4, 0.6 * 0.8}, LookupCase{"BetweenRows", 70, 0.0, 0.7},
                      LookupCase{"Bilinear", 90, 0.2, 0.9 * 0.9},
                      LookupCase{"BelowFirstRowTakesFirstRow", 10, 0.0, 0.4},
                      LookupCase{"AboveLastRowTakesLastRow", 130, 0.8, 1.2 * 0.6},
                      // Mach beyond the keys extrapolates along the last segment.
                      LookupCase{"MachBeyondLastKey", 100, 1.2, 1.0 * 0.4}),
    [](const auto& info) { return info.param.name; });

TEST(EngineTables, TemperatureCorrectsN1) {
  const PerformanceModel m = SmallThrustModel();
  const double theta = (45.0 + 273.15) / 288.15;
  EXPECT_NEAR(ThrustFromTable(80 * std::sqrt(theta), 0, 45.0, &m), 0.8, 1e-12);
}

TEST(EngineTables, SmallOrMissingTablesGiveZero) {
  PerformanceModel m = SmallThrustModel();
  EXPECT_EQ(ThrustFromTable(80, 0.4, 15, nullptr), 0.0);
  m.thrustTable.columns = 2;
  EXPECT_EQ(ThrustFromTable(80, 0.4, 15, &m), 0.0);
  m.fuelFlowTable.rows = -7;
  EXPECT_EQ(FuelFlowFromTable(80, 0.4, 15, &m), 0.0);
}

TEST(EngineTables, OversizeCountsStayInsideTheGrid) {
  PerformanceModel m = SmallThrustModel();
  m.thrustTable.rows = 1000000;
  m.thrustTable.columns = 1000000;
  EXPECT_TRUE(std::isfinite(ThrustFromTable(80, 0.4, 15, &m)));
}

TEST(EngineTables, EqualKeysGiveFiniteValues) {
  PerformanceModel m = SmallThrustModel();
  m.thrustTable.grid[0][3] = m.thrustTable.grid[0][2];  // two Mach columns at 0.4
  m.thrustTable.grid[3][0] = m.thrustTable.grid[2][0];  // two rows at N1 60
  for (double mach : {0.3, 0.4, 0.6, 1.0}) {
    for (double n1 : {50.0, 60.0, 65.0}) {
      EXPECT_TRUE(std::isfinite(ThrustFromTable(n1, mach, 15, &m))) << n1 << " " << mach;
    }
  }
}

// Both tables asked at once give each lookup's very value: on the keys, between
// them, beyond both ends, at and below 0, hot and cold, at Mach keys and
// between, in any order of N1 (the row found before is kept).
TEST(EngineTables, PairValuesAreEachLookupsValue) {
  const PerformanceModel m = SmallThrustModel();
  const double n1s[] = {80.0, 40.0, 0.0, -5.0, 60.0, 61.3, 99.9, 100.0, 130.0, 75.0, 50.0, 64.99, 88.1, 52.0};
  int differing = 0, cases = 0;
  for (double celsius : {-40.0, 15.0, 45.0})
    for (double mach : {0.0, 0.2, 0.33, 0.4, 0.8, 1.2}) {
      const N1MachColumn thrust = ThrustColumn(mach, celsius, m), flow = FuelFlowColumn(mach, celsius, m);
      for (double n1 : n1s) {
        double a = 0.0, b = 0.0;
        N1MachColumnPairValues(thrust, flow, n1, a, b);
        ++cases;
        if (a != ThrustFromTable(n1, mach, celsius, &m) || b != FuelFlowFromTable(n1, mach, celsius, &m))
          ++differing;
      }
    }
  EXPECT_EQ(differing, 0) << "of " << cases;
}

}  // namespace
