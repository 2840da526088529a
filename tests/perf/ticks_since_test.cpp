#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/perf/ticks_since.h"
#include "host/gauge/gauges.h"

// The module exports a test binary must provide; the panel services are a fake
// whose token 1 the tests set.
GAUGESIMPORT ImportTable{};
GAUGESLINKAGE Linkage{};

namespace {

double g_tickToken = 0;
int g_lookups = 0;

void FakeLookupVar(MODULE_VAR* v) {
  ++g_lookups;
  v->var_value.n = v->id == 1 ? g_tickToken : -1.0;
}

class TicksSinceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panels_.lookup_var = FakeLookupVar;
    ImportTable.PANELSentry.fnID = GAUGE_IMPORT_PANELS;
    ImportTable.PANELSentry.fnptr = &panels_;
    g_lookups = 0;
  }
  void TearDown() override { ImportTable.PANELSentry.fnptr = nullptr; }
  PANELS panels_{};
};

TEST(TicksBetween, WrapsAndMarkers) {
  struct Case {
    int32_t now;
    int32_t start;
    int32_t expected;
  };
  const Case cases[] = {
      {100, 40, 60},
      {10, 65530, 15},  // across the wrap: the documented 65535 correction
      {500, kNoTick, 0},
      {0, 0, 0},
      {INT32_MIN, INT32_MAX, INT32_MIN},  // garbage start: clipped, no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicksBetween(c.now, c.start), c.expected) << c.now << " " << c.start;
  }
}

TEST_F(TicksSinceTest, ReadsTheTickCounter) {
  g_tickToken = 10.0;
  EXPECT_EQ(TicksSince(65530), 15);
  EXPECT_EQ(g_lookups, 1);
  g_tickToken = 1234.9;  // taken as an integer
  EXPECT_EQ(TicksSince(1200), 34);
}

TEST_F(TicksSinceTest, NotStartedIsZero) {
  g_tickToken = 777.0;
  EXPECT_EQ(TicksSince(kNoTick), 0);
}

TEST_F(TicksSinceTest, CounterThatIsNotANumberReadsAsZero) {
  g_tickToken = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(TicksSince(5), 65530);
  g_tickToken = 1e300;
  EXPECT_EQ(TicksSince(0), INT32_MAX);
}

}  // namespace
