// Keys from the systems module: its key assignments polled by the Keyboard gauge
// while keyboard entry is off, and the codes 101-169 another module leaves in
// the command mailbox.
#include <gtest/gtest.h>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

// Acts as the other module would: the harness's peer queues a key assignment or puts a code in the
// command mailbox, one tick lets the FMC take it, and the page, scratchpad and mailbox show the
// result. Each test gets a fresh harness, which starts on the MENU page.
class OtherKeySourcesTest : public ::testing::Test {
 protected:
  CduHarness cdu;
};

TEST_F(OtherKeySourcesTest, PolledAssignmentsActLikeTheKeyPad) {
  cdu.Peer().PressBinding(KEYBIND_LSK_1L);  // MENU 1L: IDENT
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
  cdu.Peer().PressBinding(KEYBIND_MENU);
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  cdu.Peer().PressBinding(KEYBIND_INOP_2);
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
}

// The toggle is itself a polled assignment. Once it has switched keyboard entry on, a later press
// stays queued, still pending after three ticks.
TEST_F(OtherKeySourcesTest, AssignmentTogglesKeyboardEntryAndIsNotPolledWhileOn) {
  cdu.Peer().PressBinding(KEYBIND_CDU_KEYBOARD_TOGGLE);
  cdu.Tick();
  ASSERT_EQ(*cdu.Input().keyboardMode, 1);
  cdu.Peer().PressBinding(KEYBIND_NAV_RAD);
  cdu.Tick(3);
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.Peer().Keys().PendingPresses(KEYBIND_NAV_RAD), 1);
}

// What is expected after the code acts on a scratchpad holding A; page 7 is the MENU page the test
// starts on.
struct MailboxCase {
  int32_t code;
  const char* scratchpad;
  int32_t page;
};

class MailboxTest : public ::testing::TestWithParam<MailboxCase> {
 protected:
  CduHarness cdu;
};

TEST_P(MailboxTest, CodeActsAndLeavesTheMailboxEmpty) {
  // The A shows whether a code appends to the text, clears it, covers it with a message or leaves
  // it alone.
  cdu.Type("A");
  cdu.Peer().Put(GetParam().code, 0.0);
  cdu.Tick();
  EXPECT_EQ(cdu.Block().services()->commandCode, 0);
  EXPECT_EQ(cdu.Scratchpad(), GetParam().scratchpad);
  EXPECT_EQ(cdu.PageId(), GetParam().page);
}

// Digits and letters run in sequence and are tested at their ends: 128 to 136 type 1 to 9, and 140
// to 165 type A to Z.
INSTANTIATE_TEST_SUITE_P(Codes, MailboxTest,
                         ::testing::Values(MailboxCase{123, "A", 7}, MailboxCase{101, "A", 1},
                                           MailboxCase{124, "A", 17}, MailboxCase{113, "A", 3},
                                           MailboxCase{139, "A-", 7}, MailboxCase{137, "A.", 7},
                                           MailboxCase{138, "A0", 7}, MailboxCase{128, "A1", 7},
                                           MailboxCase{136, "A9", 7}, MailboxCase{140, "AA", 7},
                                           MailboxCase{165, "AZ", 7}, MailboxCase{166, "A ", 7},
                                           MailboxCase{167, "A", 7}, MailboxCase{168, "A/", 7},
                                           MailboxCase{169, "", 7}, MailboxCase{116, "KEY FUNCTION INOP", 7}));

TEST_F(OtherKeySourcesTest, OtherCodesStayForTheirOwner) {
  // 100 and 170 are the nearest codes on either side of the accepted range.
  for (int32_t code : {100, 170, 45, 501}) {
    cdu.Peer().Put(code, 0.0);
    cdu.Tick();
    EXPECT_EQ(cdu.Block().services()->commandCode, code);
  }
}

TEST_F(OtherKeySourcesTest, RightLineSelectCodes) {
  cdu.Peer().Put(101, 0.0);  // 1L: IDENT
  cdu.Tick();
  cdu.Peer().Put(106, 0.0);  // 6L: INIT/REF INDEX
  cdu.Tick();
  cdu.Peer().Put(107, 0.0);  // 1R: REF NAV DATA
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_REF_NAV_DATA);
}

}  // namespace
