/*
 * Checks how a client gets its copy of the systems block from a peer, and what the user sees when
 * that fails. A fake peer is started with options that make it absent, unregistered, too old or
 * unable to answer, and then BindSystemsModule is called. Success is judged by comparing the copy
 * with the peer's block, failure by the message boxes and quit requests the fake host has
 * recorded. Those records are shared between tests, so the host is reset before each one.
 */
#include "common/systems/bind_systems_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/systems/systems_block.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

namespace {

const std::string kInitFailure =
    "Panel Initialization Failure.\nReinstall Marovan Didededivod B767-300.";
const std::string kVersionFailure = "Bad module version.\nReinstall Marovan Didededivod B767-300";

// An empty expectedText also selects the success branch of the test, so a failing case must always
// give its full text, prefix included.
struct BindCase {
  const char* name;
  systems::PeerOptions peer;
  const char* prefix;
  int32_t expectedResult;
  std::string expectedText;  // empty: no box
};

class BindSystemsModuleTest : public ::testing::TestWithParam<BindCase> {
 protected:
  void SetUp() override { host::Reset(); }
  void TearDown() override { peer_.Stop(); }

  bool AllSlotsNull(const SystemsBlock& block) {
    for (void* slot : block.slot) {
      if (slot != nullptr) return false;
    }
    return true;
  }

  systems::SystemsPeer peer_;
};

TEST_P(BindSystemsModuleTest, BindsOrFailsWithOneBoxAndOneQuitRequest) {
  const BindCase& c = GetParam();
  ASSERT_TRUE(peer_.Start(c.peer));
  SystemsBlock block;
  // Leaves every slot non-null, so the null slots expected after a failure prove that the call
  // cleared them and did not just leave the block alone.
  std::memset(&block, 0xAB, sizeof(block));  // a stale copy from before

  const int32_t result = BindSystemsModule(&block, SYSTEMS_MIN_VERSION, c.prefix);

  EXPECT_EQ(result, c.expectedResult);
  if (c.expectedText.empty()) {
    EXPECT_TRUE(host::MessageBoxes().empty());
    EXPECT_TRUE(host::QuitRequests().empty());
    // The copy must match byte for byte, so its pointers lead to the peer's own records and not to
    // duplicates.
    EXPECT_EQ(std::memcmp(&block, peer_.Block(), sizeof(SystemsBlock)), 0);
    EXPECT_EQ(block.electrical(), peer_.Block()->electrical());
    return;
  }
  ASSERT_EQ(host::MessageBoxes().size(), 1u);
  const host::MessageBoxRecord& box = host::MessageBoxes()[0];
  EXPECT_EQ(box.text, c.expectedText);
  EXPECT_EQ(box.caption, "Marovan Didededivod");
  EXPECT_EQ(box.flags, MB_SYSTEMMODAL | MB_ICONERROR);
  EXPECT_EQ(box.owner, peer_.Window());
  EXPECT_EQ(host::QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(AllSlotsNull(block));
}

// The versions sit on both sides of the limit: 201 is refused, 202 and 203 are accepted. A null
// block answer gives the initialization text, not the version text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindSystemsModuleTest,
    ::testing::Values(
        BindCase{"WindowMissing", {.createWindow = false}, "", 0, kInitFailure},
        BindCase{"ModuleNotLoaded", {.registerModule = false}, "", 0, kInitFailure},
        BindCase{"ModuleNotLoadedFmcPrefix", {.registerModule = false}, "FMC: ", 0,
                 "FMC: " + kInitFailure},
        BindCase{"Version201", {.version = 201}, "", 0, kVersionFailure},
        BindCase{"Version201FmcPrefix", {.version = 201}, "FMC: ", 0, "FMC: " + kVersionFailure},
        BindCase{"NullBlockAnswer", {.answerNullBlock = true}, "", 0, kInitFailure},
        BindCase{"Version202", {.version = 202}, "", 1, ""},
        BindCase{"Version203", {.version = 203}, "FMC: ", 1, ""}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return info.param.name; });

TEST(BindSystemsModuleNullDestination, CountsAsAFailedBinding) {
  host::Reset();
  systems::SystemsPeer peer;
  ASSERT_TRUE(peer.Start());

  // The peer runs with its default options, so the null destination is the only reason left for
  // the failure.
  EXPECT_EQ(BindSystemsModule(nullptr, SYSTEMS_MIN_VERSION, ""), 0);

  ASSERT_EQ(host::MessageBoxes().size(), 1u);
  EXPECT_EQ(host::MessageBoxes()[0].text, kInitFailure);
  EXPECT_EQ(host::QuitRequests().size(), 1u);
}

TEST(BindSystemsModuleVersion, AcceptsTheCallersLowestVersion) {
  host::Reset();
  systems::SystemsPeer peer;
  ASSERT_TRUE(peer.Start({.version = 150}));
  SystemsBlock block{};

  // The limit is the caller's argument and not a fixed constant: a peer at 150 satisfies 150 but
  // not 151. The single box counted below therefore belongs to the second call.
  EXPECT_EQ(BindSystemsModule(&block, 150, ""), 1);
  EXPECT_EQ(BindSystemsModule(&block, 151, ""), 0);
  EXPECT_EQ(host::MessageBoxes().size(), 1u);
}

}  // namespace
