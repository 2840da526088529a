// The watch for values that are not finite reads the record fields that modules
// publish through the systems block. A module unloaded and loaded again (with no
// frame between) may publish its records at other addresses, and the old ones
// are gone: the watch looks its fields up again after every load and unload.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fmc/fmc_state_record.h"
#include "common/systems/systems_block.h"
#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

namespace {

class FiniteWatchModulesTest : public ScenarioRunnerTest {
 protected:
  FiniteWatchModulesTest() : ScenarioRunnerTest("finite_watch_modules", SampleAircraft::kNone) {}
};

TEST_F(FiniteWatchModulesTest, FieldsAreLookedUpAgainAfterAnUnloadAndALoad) {
  FmcPointerTable* table = peer_.Block()->fmcPointers();
  ASSERT_NE(table, nullptr);
  // The FMC's state record as the module publishes it before, and after it is
  // loaded again elsewhere with a position that is not a number.
  FmcStateRecord before{}, after{};
  after.fmcLat = NAN;
  table->fmcState = &before;
  ASSERT_TRUE(Run("load acsys\nwatch finite on\nadvance 200ms\n")) << log_.str();

  ASSERT_TRUE(Run("unload acsys\n")) << log_.str();
  table->fmcState = &after;
  const int failedBefore = runner_->ExpectationsFailed();
  EXPECT_FALSE(Run("load acsys\nadvance 200ms\n"));
  EXPECT_EQ(runner_->ExpectationsFailed(), failedBefore + 1);
  EXPECT_TRUE(Logged("not finite: FmcStateRecord.fmcLat\n")) << log_.str();
  table->fmcState = nullptr;
}

}  // namespace
