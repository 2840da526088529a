// Keys that come faster than the 100 ms main tick takes them: a key whose slot is
// still taken waits behind the keys before it, whichever source it came from
// (key pad, PC keyboard, key assignments, mailbox codes), and none is lost until
// the line of waiting keys is full. Each burst is run at several offsets from
// the tick, since where the ticks fall among the keys must not matter.
#include <gtest/gtest.h>

#include <string>

#include "cdu_harness.h"
#include "fmcore/cdu/external_keys.h"
#include "fmcore/state/cdu_key_state.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/win/host.h"

namespace {

constexpr uint64_t kSpacingMs = 30;  // three or four keys fall into one tick
constexpr int kDrainTicks = 60;

class FastKeysTest : public ::testing::TestWithParam<uint64_t> {
 protected:
  void SetUp() override { cdu.AdvanceMs(GetParam()); }

  void Pad(const std::string& key) {
    cdu.Click(key);
    cdu.AdvanceMs(kSpacingMs);
  }
  void PcKey(WPARAM vk) {
    host::PressKey(vk);
    cdu.AdvanceMs(kSpacingMs);
  }
  // The mailbox holds one code; the next key comes once the FMC has taken it.
  void Mailbox(int32_t code) {
    ASSERT_EQ(cdu.Block().services()->commandCode, 0);
    cdu.Peer().Put(code, 0.0);
    for (int i = 0; i < 30 && cdu.Block().services()->commandCode != 0; ++i) cdu.AdvanceMs(5);
    ASSERT_EQ(cdu.Block().services()->commandCode, 0) << "code " << code << " not taken";
  }
  // A key assignment, polled by the Keyboard gauge at its next update.
  void Assignment(int32_t offset) {
    ASSERT_TRUE(cdu.Peer().PressBinding(offset));
    for (int i = 0; i < 30 && cdu.Peer().Keys().PendingPresses(offset) != 0; ++i) cdu.AdvanceMs(5);
    ASSERT_EQ(cdu.Peer().Keys().PendingPresses(offset), 0) << "assignment " << offset << " not polled";
  }
  // Three keys at once: the first takes its slot, two wait.
  void ClickAtOnce(std::initializer_list<const char*> keys) {
    for (const char* key : keys) cdu.Click(key);
  }
  static int32_t Letter(char c) { return EXT_LETTER_A + (c - 'A'); }

  CduHarness cdu;
};

// Fault pinned: a key that came while the previous one still waited for its
// tick overwrote it ("KSEA" typed at 30 to 60 ms spacing gave "SA" or "A").
TEST_P(FastKeysTest, KseaTypedAtThirtyMillisecondsOnTheKeyPad) {
  for (const char* key : {"K", "S", "E", "A"}) Pad(key);
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.Scratchpad(), "KSEA");
  EXPECT_EQ(cdu.Row(13), "KSEA");
}

TEST_P(FastKeysTest, KseaTypedAtThirtyMillisecondsOnThePcKeyboard) {
  cdu.ClickScreen();
  ASSERT_EQ(*cdu.Input().keyboardMode, 1);
  for (WPARAM vk : {'K', 'S', 'E', 'A'}) PcKey(vk);
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.Scratchpad(), "KSEA");
  EXPECT_EQ(cdu.Row(13), "KSEA");
}

// Fault pinned: six Backspaces within one tick deleted one character.
TEST_P(FastKeysTest, SixBackspacesWithinOneTickDeleteSixCharacters) {
  cdu.Type("KSEA1234");
  cdu.ClickScreen();
  ASSERT_EQ(cdu.Scratchpad(), "KSEA1234");
  for (int i = 0; i < 6; ++i) host::PressKey(VK_BACK);
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.Scratchpad(), "KS");
  EXPECT_EQ(cdu.ScratchpadLength(), 2);
}

// Fault pinned: keys from the key pad and the mailbox in one burst overwrote
// one another. All act, in the order they came: the CLR takes the X before it.
TEST_P(FastKeysTest, MixedBurstFromKeyPadAndMailboxKeepsArrivalOrder) {
  ClickAtOnce({"K", "S", "E"});
  Mailbox(Letter('X'));
  Pad("A");
  Mailbox(EXT_CLR);
  Pad("1");
  Mailbox(EXT_SLASH);
  Pad("2");
  Mailbox(EXT_LSK_1L);  // MENU 1L: IDENT
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.Scratchpad(), "KSEX1/2");  // the A went with the CLR after it
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
}

// The PC keyboard (with a key assignment matched in its hook) and the key pad in
// one burst: the page key is not lost and each Backspace takes the key before it.
TEST_P(FastKeysTest, MixedBurstFromPcKeyboardAndKeyPad) {
  ASSERT_TRUE(cdu.Peer().AssignKey(KEYBIND_NAV_RAD, 0, VK_F1 + 1));
  cdu.ClickScreen();
  ASSERT_EQ(*cdu.Input().keyboardMode, 1);
  ClickAtOnce({"K", "S", "E"});
  PcKey(VK_F1 + 1);
  PcKey('X');
  PcKey(VK_BACK);
  Pad("A");
  Pad("Y");
  PcKey(VK_BACK);
  PcKey('1');
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.PageId(), PAGE_NAV_RADIO);
  EXPECT_EQ(cdu.Scratchpad(), "KSEA1");
}

// Polled key assignments while keyboard entry is off: KEY FUNCTION INOP comes
// after "KSE", swallows the "A" typed while it shows, and CLR brings "KSE" back.
TEST_P(FastKeysTest, PolledAssignmentsWaitTheirTurnBehindTheKeyPad) {
  ClickAtOnce({"K", "S", "E"});
  Assignment(KEYBIND_INOP_1);
  Pad("A");
  Pad("CLR");
  Pad("1");
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.State().messageShown, 0);
  EXPECT_EQ(cdu.Scratchpad(), "KSE1");
}

INSTANTIATE_TEST_SUITE_P(TickOffsets, FastKeysTest, ::testing::Values(0u, 20u, 40u, 60u, 80u),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

class FastKeysLimitsTest : public ::testing::Test {
 protected:
  CduHarness cdu;
};

// With the line full, further keys are dropped and each drop is logged; the
// keys already waiting all act.
TEST_F(FastKeysLimitsTest, FullLineDropsNewKeysAndSaysSo) {
  const size_t logged = host::DebugOutput().size();
  cdu.Click("A");
  for (int i = 0; i < CDU_KEY_QUEUE_CAPACITY; ++i) cdu.Click("MENU");  // one in its slot, the rest wait
  cdu.Click("B");  // the last place in the line
  cdu.Click("C");
  cdu.Click("D");
  ASSERT_EQ(host::DebugOutput().size(), logged + 2);
  EXPECT_EQ(host::DebugOutput()[logged], "FMC: CDU key dropped, 32 keys already waiting: character 'c'\n");
  EXPECT_EQ(host::DebugOutput()[logged + 1], "FMC: CDU key dropped, 32 keys already waiting: character 'd'\n");
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.Scratchpad(), "AB");
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
}

// Losing power drops the pending function key and the waiting ones; characters
// wait for the power to come back.
TEST_F(FastKeysLimitsTest, PowerLossDropsWaitingFunctionKeys) {
  cdu.Click("A");
  cdu.Click("B");
  cdu.Click("NAV_RAD");  // waits behind the B
  cdu.Click("C");
  cdu.Peer().SetPower(0);
  cdu.Tick(3);
  cdu.Peer().SetPower(2);
  cdu.Tick(kDrainTicks);
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.Scratchpad(), "ABC");
}

}  // namespace
