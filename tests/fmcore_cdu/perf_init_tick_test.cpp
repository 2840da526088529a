// PERF INIT weights kept current by the main tick's weights task, entered by keys.
#include <gtest/gtest.h>

#include "cdu_harness.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

class PerfInitTickTest : public ::testing::Test {
 protected:
  PerfInitTickTest() {
    // 10000 units of 10 lb in the tanks: 100.0 thousand lb; engines stopped.
    cdu.SetToken(simtoken::kFuelTank1, 6000);
    cdu.SetToken(simtoken::kFuelTank2, 2000);
    cdu.SetToken(simtoken::kFuelTank3, 2000);
    cdu.SetToken(simtoken::kFuelDensity, 10);
    cdu.Tick();
  }
  CduHarness cdu;
};

// Fault pinned: with the engines stopped a manual fuel entry left the gross
// weight at its old value instead of ZFW + FUEL.
TEST_F(PerfInitTickTest, GrossWeightFollowsAManualFuelEntryOnTheGround) {
  cdu.Press("INIT_REF");
  ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT);
  cdu.Enter("388", "1L");
  ASSERT_FLOAT_EQ(cdu.PerfAct().grossWeight, 388.0f);
  ASSERT_FLOAT_EQ(cdu.PerfAct().zfw, 288.0f);

  cdu.Enter("120", "2L");
  ASSERT_DOUBLE_EQ(cdu.PerfAct().fuel, 120.0);
  cdu.Tick();
  EXPECT_FLOAT_EQ(cdu.PerfAct().grossWeight, 408.0f);
  EXPECT_FLOAT_EQ(cdu.PerfAct().zfw, 288.0f);
  EXPECT_DOUBLE_EQ(cdu.PerfAct().fuel, 120.0);
  EXPECT_EQ(cdu.Cell(2, 0), "408.0") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 0), "288.0") << cdu.Screen();

  // DELETE gives the fuel back to the tanks, and the gross weight follows again.
  cdu.Press("DEL");
  cdu.Press("2L");
  cdu.Tick();
  EXPECT_DOUBLE_EQ(cdu.PerfAct().fuel, 100.0);
  EXPECT_FLOAT_EQ(cdu.PerfAct().grossWeight, 388.0f);
  EXPECT_EQ(cdu.Cell(2, 0), "388.0") << cdu.Screen();
}

}  // namespace
