/*
 * Checks the N1 limit for an assumed temperature against the ordinary takeoff limit: the same when
 * both temperatures are equal, lower when the assumed one is higher, and finite with an empty
 * model or none. Thrust read from the fixture's small table links the two limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/perf/engine_tables.h"
#include "common/perf/n1_limits.h"
#include "thrust_table_fixture.h"

namespace {

struct Conditions {
  double altitude;
  double temperature;
};

class AssumedEqualsActual : public ::testing::TestWithParam<Conditions> {};

TEST_P(AssumedEqualsActual, GivesTheTakeoffLimit) {
  const PerformanceModel m = SmallThrustModel();
  const auto [alt, t] = GetParam();
  EXPECT_NEAR(AssumedTemperatureN1(alt, t, t, 0, 0, 1, 1, &m), TakeoffN1Limit(alt, t, 0, 0, 1, 1), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Conditions, AssumedEqualsActual,
                         ::testing::Values(Conditions{0, 15}, Conditions{5000, -20}, Conditions{2500, 35}));

TEST(AssumedTemperatureN1, HigherAssumedTemperatureReducesN1) {
  const PerformanceModel m = SmallThrustModel();
  // The actual temperature comes first, 15, then the assumed one, 45.
  const double reduced = AssumedTemperatureN1(0, 15, 45, 0, 0, 1, 1, &m);
  const double full = TakeoffN1Limit(0, 15, 0, 0, 1, 1);
  EXPECT_LT(reduced, full);
  // The reduced N1 gives the thrust of the takeoff limit at the assumed temperature.
  const double wanted = ThrustFromTable(TakeoffN1Limit(0, 45, 0, 0, 1, 1), 0, 45, &m);
  EXPECT_NEAR(ThrustFromTable(reduced, 0, 15, &m), wanted, 1e-4);
}

TEST(AssumedTemperatureN1, EmptyModelStaysFinite) {
  PerformanceModel empty;
  // Zero row and column counts make the thrust lookup return 0 at every N1, so there is no slope
  // to follow towards a wanted thrust.
  std::memset(&empty, 0, sizeof empty);
  const double n = AssumedTemperatureN1(0, 15, 45, 0, 0, 1, 1, &empty);
  EXPECT_TRUE(std::isfinite(n));
  EXPECT_TRUE(std::isfinite(AssumedTemperatureN1(0, 15, 45, 0, 0, 1, 1, nullptr)));
}

}  // namespace
