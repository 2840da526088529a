/*
 * Exercises polling for a key press and matching a keystroke against entries of the peer's key
 * binding table. The calls under test keep a private copy of the systems block, bound on first use
 * and kept for later calls, so that state has to be reset between tests. Tests script presses and
 * assignments on the peer, pass in entry addresses and check the result. They also cover what
 * happens when the binding fails or the services are missing.
 */
#include "common/systems/key_binding_calls.h"

#include <gtest/gtest.h>

#include "common/systems/systems_block.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

namespace {

class KeyBindingCallsTest : public ::testing::Test {
 protected:
  // The private copy, the record of a failed binding and the text prefix outlive a single test;
  // without these resets the outcome would depend on test order.
  void SetUp() override {
    host::Reset();
    ResetKeyBindingCalls();
    SetSystemsTextPrefix("");
  }
  void TearDown() override { peer_.Stop(); }

  // Takes the address from the peer's live block, so the peer must be running when this is called.
  void* Entry(int32_t offset) { return KeyBindingEntry(peer_.Block()->keyBindings(), offset); }

  systems::SystemsPeer peer_;
};

// Presses are counted, not merged: two presses give two hits and then 0. Polling another entry in
// between returns 0 and uses up neither of them.
TEST_F(KeyBindingCallsTest, PollReportsEachScriptedPressOnce) {
  ASSERT_TRUE(peer_.Start());
  peer_.PressBinding(KEYBIND_EXEC);
  peer_.PressBinding(KEYBIND_EXEC);

  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_EXEC), 1), 1);
  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_LEGS), 1), 0);
  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_EXEC), 1), 1);
  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_EXEC), 1), 0);
}

// Modifiers must match exactly, so Ctrl+A does not trigger a key assigned to Ctrl+Shift+A. The
// last case shows that an assignment applies to its own entry alone.
TEST_F(KeyBindingCallsTest, MatchTakesOnlyTheAssignedKeystroke) {
  ASSERT_TRUE(peer_.Start());
  peer_.AssignKey(KEYBIND_LSK_1L, KEY_MOD_CTRL | KEY_MOD_SHIFT, 'A');

  struct Case {
    int32_t offset, modifiers, vk, expected;
  } cases[] = {
      {KEYBIND_LSK_1L, KEY_MOD_CTRL | KEY_MOD_SHIFT, 'A', 1},
      {KEYBIND_LSK_1L, KEY_MOD_CTRL, 'A', 0},
      {KEYBIND_LSK_1L, KEY_MOD_CTRL | KEY_MOD_SHIFT, 'B', 0},
      {KEYBIND_LSK_1R, KEY_MOD_CTRL | KEY_MOD_SHIFT, 'A', 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchKeyBinding(Entry(c.offset), 1, c.modifiers, c.vk), c.expected)
        << "offset " << c.offset << " modifiers " << c.modifiers << " vk " << c.vk;
  }
}

// Tries an unrelated variable and an address one byte into the first entry. Both give 0, and the
// press scripted for offset 0 stays pending, so a bad address does not consume it.
TEST_F(KeyBindingCallsTest, AnAddressOutsideTheTableIsNoEntry) {
  ASSERT_TRUE(peer_.Start());
  peer_.PressBinding(0);
  int32_t elsewhere = 0;

  EXPECT_EQ(PollKeyBinding(&elsewhere, 1), 0);
  EXPECT_EQ(PollKeyBinding(reinterpret_cast<char*>(Entry(0)) + 1, 1), 0);
  EXPECT_EQ(peer_.Keys().PendingPresses(0), 1);
}

TEST_F(KeyBindingCallsTest, BindsItsPrivateCopyOnlyOnce) {
  ASSERT_TRUE(peer_.Start());
  peer_.PressBinding(KEYBIND_MENU);
  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_MENU), 1), 1);
  // A second binding would now fail and show a box.
  peer_.SetVersion(100);
  // This press is seen only if the first copy is still in use.
  peer_.PressBinding(KEYBIND_MENU);

  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_MENU), 1), 1);
  EXPECT_TRUE(host::MessageBoxes().empty());
}

TEST_F(KeyBindingCallsTest, FailedPrivateBindingShowsOneBoxPerModule) {
  ASSERT_TRUE(peer_.Start({.registerModule = false}));
  SetSystemsTextPrefix("FMC: ");
  peer_.PressBinding(KEYBIND_EXEC);
  peer_.AssignKey(KEYBIND_EXEC, 0, 'E');

  // Six calls in all, yet one box and one quit request are expected, so the failure must be
  // remembered across both functions and not retried visibly.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_EXEC), 1), 0);
    EXPECT_EQ(MatchKeyBinding(Entry(KEYBIND_EXEC), 1, 0, 'E'), 0);
  }

  ASSERT_EQ(host::MessageBoxes().size(), 1u);
  EXPECT_EQ(host::MessageBoxes()[0].text,
            "FMC: Panel Initialization Failure.\nReinstall Marovan Didededivod B767-300.");
  EXPECT_EQ(host::QuitRequests().size(), 1u);
}

TEST_F(KeyBindingCallsTest, NoServicesMeansNoKey) {
  ASSERT_TRUE(peer_.Start());
  // Cleared before the first poll, because the private copy is taken then. The binding itself
  // succeeds, which is why no box appears.
  peer_.Block()->slot[SLOT_SERVICES] = nullptr;
  peer_.PressBinding(KEYBIND_EXEC);

  EXPECT_EQ(PollKeyBinding(Entry(KEYBIND_EXEC), 1), 0);
  EXPECT_TRUE(host::MessageBoxes().empty());
}

}  // namespace
