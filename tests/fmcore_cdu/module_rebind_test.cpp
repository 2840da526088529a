// The loaded module started and ended again in the same process while the
// systems module stays: a start whose binding fails leaves the systems module's
// records alone, and so does the end that follows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cdu_harness.h"
#include "common/fmc/route_record.h"
#include "host/win/host.h"

namespace {

struct FailedRebind {
  const char* label;
  int32_t version;
  bool nullBlock;
  const char* box;
};

class ModuleRebindTest : public ::testing::TestWithParam<FailedRebind> {
 protected:
  GAUGESLINKAGE& Linkage() { return *cdu.Sim().FindModule("fmcore")->linkage; }
  CduHarness cdu;
};

// Fault pinned: the 17 slot pointers of the first start outlived its end, so the
// end after a failed second binding zeroed FmcPointerTable and cduUpdateFlag of
// the systems module through them.
TEST_P(ModuleRebindTest, EndAfterAFailedBindingTouchesNoRecord) {
  SystemsBlock& block = cdu.Block();
  Linkage().ModuleDeinit();
  ASSERT_EQ(block.fmcPointers()->rte1, nullptr);
  ASSERT_EQ(*block.cduUpdateFlag(), 0);

  cdu.Peer().SetVersion(GetParam().version);
  cdu.Peer().SetAnswerNullBlock(GetParam().nullBlock);
  const size_t boxes = host::MessageBoxes().size();
  Linkage().ModuleInit();
  ASSERT_EQ(host::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(host::MessageBoxes().back().text, GetParam().box);

  // What the systems module (or another start) holds there now stays as it is.
  RouteRecord otherRoute{};
  block.fmcPointers()->rte1 = &otherRoute;
  *block.cduUpdateFlag() = 7;
  int32_t otherFlag = 0;
  block.cduInput()->functionKey = &otherFlag;
  block.xnavExchange()->exchangeWord = 9;
  std::snprintf(block.cduScreen()->cells[0][0].text, CDU_CELL_TEXT_SIZE, "KEEP");

  cdu.Tick(5);
  Linkage().ModuleDeinit();
  EXPECT_EQ(block.fmcPointers()->rte1, &otherRoute);
  EXPECT_EQ(*block.cduUpdateFlag(), 7);
  EXPECT_EQ(block.cduInput()->functionKey, &otherFlag);
  EXPECT_EQ(block.xnavExchange()->exchangeWord, 9);
  EXPECT_STREQ(block.cduScreen()->cells[0][0].text, "KEEP");
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_EQ(host::HookCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ModuleRebindTest,
    ::testing::Values(FailedRebind{"Version201", 201, false,
                                   "FMC: Bad module version.\nReinstall Marovan Didededivod B767-300"},
                      FailedRebind{"NullBlock", SYSTEMS_MIN_VERSION, true,
                                   "FMC: Panel Initialization Failure.\nReinstall Marovan Didededivod B767-300."}),
    [](const auto& info) { return std::string(info.param.label); });

// A start that binds again after an end publishes its records afresh.
TEST(ModuleRebind, SecondStartAfterAnEndPublishesAgain) {
  CduHarness cdu;
  GAUGESLINKAGE& linkage = *cdu.Sim().FindModule("fmcore")->linkage;
  linkage.ModuleDeinit();
  ASSERT_EQ(cdu.Block().fmcPointers()->fmcState, nullptr);
  linkage.ModuleInit();
  ASSERT_NE(cdu.Block().fmcPointers()->fmcState, nullptr);
  EXPECT_EQ(*cdu.Block().cduUpdateFlag(), 1);
  cdu.Type("KSEA");
  EXPECT_EQ(cdu.Scratchpad(), "KSEA");
  EXPECT_EQ(cdu.Row(13), "KSEA");
}

}  // namespace
