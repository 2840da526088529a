// Keys clicked on the key pad: the scratchpad fills and clears, the +/-, DEL,
// CLR and SP keys, messages, the brightness keys and the order in which the
// dispatcher takes keys pressed within one tick.
#include <gtest/gtest.h>

#include <thread>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/win/host.h"

namespace {

// Clicks keys on the pad and checks what the ticks make of them. A click leaves a code in an input
// field and the main tick takes it from there. Press therefore serves for one key at a time, while
// several calls of Click before one Tick show which waiting key goes first. Every test has its own
// harness and starts on MENU with an empty scratchpad. Tables of cases cover key sequences, the
// brightness limits and the codes of the function keys.
class KeypadTest : public ::testing::Test {
 protected:
  CduHarness cdu;
};

TEST_F(KeypadTest, TypedTextLandsInTheScratchpadRow) {
  cdu.Type("KLAX");
  EXPECT_EQ(cdu.Scratchpad(), "KLAX");
  EXPECT_EQ(cdu.ScratchpadLength(), 4);
  EXPECT_EQ(cdu.Row(13), "KLAX");
  const CduCell& cell = cdu.Block().cduScreen()->cells[13][0];
  EXPECT_EQ(cell.font, CDU_FONT_LARGE);
  EXPECT_EQ(cell.align, CDU_ALIGN_LEFT);
  // No mouse button is held down here, so CLR takes off only the last character.
  cdu.Press("CLR");
  EXPECT_EQ(cdu.Row(13), "KLA");
}

struct SequenceCase {
  const char* name;
  std::vector<std::string> keys;
  const char* scratchpad;
};

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {
 protected:
  CduHarness cdu;
};

TEST_P(KeySequenceTest, GivesTheScratchpad) {
  for (const std::string& k : GetParam().keys) cdu.Press(k);
  EXPECT_EQ(cdu.Scratchpad(), GetParam().scratchpad);
  EXPECT_EQ(cdu.ScratchpadLength(), static_cast<int>(std::string(GetParam().scratchpad).size()));
}

// The +/- key goes by the last character: a minus becomes a plus, while after a digit, a letter, a
// plus or nothing a minus is added. So 12 turns into 12-, then 12+, then 12+-. The word that DEL
// writes is ordinary text, and a letter typed after it is appended.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequenceTest,
    ::testing::Values(SequenceCase{"PlusMinusOnce", {"1", "2", "+/-"}, "12-"},
                      SequenceCase{"PlusMinusTwice", {"1", "2", "+/-", "+/-"}, "12+"},
                      SequenceCase{"PlusMinusThrice", {"1", "2", "+/-", "+/-", "+/-"}, "12+-"},
                      SequenceCase{"PlusMinusAfterALetter", {"+/-", "A", "+/-"}, "-A-"},
                      SequenceCase{"PlusReplacesTheMinus", {"+/-", "+/-"}, "+"},
                      SequenceCase{"DelOnEmpty", {"DEL"}, "DELETE"},
                      SequenceCase{"DelWithText", {"A", "B", "C", "DEL"}, "ABC"},
                      SequenceCase{"TypingAfterDelete", {"DEL", "A"}, "DELETEA"},
                      SequenceCase{"ClrOnEmpty", {"CLR"}, ""},
                      SequenceCase{"SpClearsAll", {"A", "B", "SP"}, ""},
                      SequenceCase{"PointSlashDigits", {"1", ".", "5", "/", "0"}, "1.5/0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeypadTest, TwentyFifthCharacterIsDroppedButTaken) {
  // Typing fills 24 places, one more than a paste from the clipboard takes.
  cdu.Type("ABCDEFGHIJKLMNOPQRSTUVWX");
  ASSERT_EQ(cdu.ScratchpadLength(), 24);
  cdu.Press("Y");
  EXPECT_EQ(cdu.Scratchpad(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  // The code is back to 0 although nothing was added, so the dropped key does not stay pending.
  EXPECT_EQ(*cdu.Input().charKey, 0);
}

TEST_F(KeypadTest, ClrHeldClearsEverythingReleasedClearsOne) {
  cdu.Type("AB");
  host::SetKeyDown(VK_LBUTTON, true);
  cdu.Press("CLR");  // the button never comes up: held past 500 ms
  host::SetKeyDown(VK_LBUTTON, false);
  EXPECT_EQ(cdu.Scratchpad(), "");

  cdu.Type("AB");
  host::SetKeyDown(VK_LBUTTON, true);
  // CLR watches the button during the press, which keeps this thread busy, so the release has to
  // come from another one. It comes after 50 ms, well short of 500 ms, and only the B goes.
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host::SetKeyDown(VK_LBUTTON, false);
  });
  cdu.Press("CLR");
  // A thread that is destroyed without being joined ends the whole program.
  release.join();
  EXPECT_EQ(cdu.Scratchpad(), "A");
}

TEST_F(KeypadTest, ClrWatchesTheRightButtonWhenSwapped) {
  cdu.Type("AB");
  // With the buttons swapped, the right one is the primary. The held left button must not count,
  // so CLR takes one character, AB to A, and not both.
  host::SetMouseButtonsSwapped(true);
  host::SetKeyDown(VK_LBUTTON, true);  // not the primary button now
  cdu.Press("CLR");
  host::SetKeyDown(VK_LBUTTON, false);
  // The setting belongs to the host, so it is put back here and not left to a later test.
  host::SetMouseButtonsSwapped(false);
  EXPECT_EQ(cdu.Scratchpad(), "A");
}

TEST_F(KeypadTest, MessageSwallowsTypingAndClrBringsTheTextBack) {
  cdu.Type("KS");
  cdu.Press("INOP");
  EXPECT_EQ(cdu.Row(13), "KEY FUNCTION INOP");
  EXPECT_EQ(cdu.State().messageShown, 1);
  cdu.Press("A");
  EXPECT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
  EXPECT_EQ(*cdu.Input().charKey, 0);  // consumed
  cdu.Press("INOP_2");                 // dropped, not queued
  cdu.Press("CLR");
  EXPECT_EQ(cdu.State().messageShown, 0);
  // The text from before the message returns without the A that was typed meanwhile.
  EXPECT_EQ(cdu.Row(13), "KS");
  EXPECT_EQ(cdu.ScratchpadLength(), 2);
}

TEST_F(KeypadTest, DelLeavesAShownMessageAlone) {
  cdu.Press("INOP");
  // On an empty scratchpad DEL would write DELETE; with a message up it must not.
  cdu.Press("DEL");
  EXPECT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
}

TEST_F(KeypadTest, LineSelectKeysAreTakenOnePerTickLeftBeforeRight) {
  cdu.Press("1L");  // IDENT
  cdu.Press("6L");  // INIT/REF INDEX
  ASSERT_EQ(cdu.PageId(), PAGE_INIT_REF_INDEX);
  // Clicked as 2L, 1R, MENU, the keys are taken as 1R, 2L, MENU, one in each tick. The upper row
  // goes first whatever the order of the clicks, and the function key waits until both line-select
  // keys are gone.
  cdu.Click("2L");  // POS
  cdu.Click("1R");  // REF NAV DATA
  cdu.Click("MENU");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_REF_NAV_DATA);  // 1R first
  // 17 is the code of MENU, which is still waiting.
  EXPECT_EQ(*cdu.Input().functionKey, 17);
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_REF_NAV_DATA);  // 2L does nothing on REF NAV DATA yet; MENU waits
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
}

TEST_F(KeypadTest, FunctionAndCharacterKeysGoTogether) {
  // Leaves MENU first, since the MENU key would otherwise change nothing that can be seen.
  cdu.Press("1L");
  cdu.Click("MENU");
  // A character key does not wait behind a function key as a function key does behind line-select
  // keys: one tick takes both.
  cdu.Click("A");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.Scratchpad(), "A");
}

struct BrightnessCase {
  int32_t knob;
  const char* key;
  int32_t after;
};

class BrightnessKeyTest : public ::testing::TestWithParam<BrightnessCase> {
 protected:
  CduHarness cdu;
};

TEST_P(BrightnessKeyTest, KnobStaysWithin16And32) {
  *cdu.Input().brightnessKnob = GetParam().knob;
  cdu.Press(GetParam().key);
  EXPECT_EQ(*cdu.Input().brightnessKnob, GetParam().after);
}

// A press moves the knob by one and keeps the result within the limits: 20 becomes 21, 16 stays at
// 16, and values from outside land on the nearer limit, 40 on 32 and 3 on 16.
INSTANTIATE_TEST_SUITE_P(Knob, BrightnessKeyTest,
                         ::testing::Values(BrightnessCase{16, "BRT_DOWN", 16}, BrightnessCase{17, "BRT_DOWN", 16},
                                           BrightnessCase{32, "BRT_UP", 32}, BrightnessCase{40, "BRT_UP", 32},
                                           BrightnessCase{20, "BRT_UP", 21}, BrightnessCase{3, "BRT_DOWN", 16}));

struct FunctionKeyCase {
  const char* key;
  int32_t code;
};

class FunctionKeyCodeTest : public ::testing::TestWithParam<FunctionKeyCase> {
 protected:
  CduHarness cdu;
};

// Without air data the main tick waits, so the key stays as the click wrote it.
TEST_P(FunctionKeyCodeTest, ClickWritesItsCode) {
  cdu.Block().systems()->airData = nullptr;  // the main tick waits
  cdu.Click(GetParam().key);
  EXPECT_EQ(*cdu.Input().functionKey, GetParam().code);
}

// INOP and INOP_2 write the same code, 31, so functionKey alone cannot tell which of them was
// clicked.
INSTANTIATE_TEST_SUITE_P(
    Keys, FunctionKeyCodeTest,
    ::testing::Values(FunctionKeyCase{"INIT_REF", 12}, FunctionKeyCase{"RTE", 13}, FunctionKeyCase{"DEP_ARR", 14},
                      FunctionKeyCase{"INOP", 31}, FunctionKeyCase{"VNAV", 24}, FunctionKeyCase{"FIX", 32},
                      FunctionKeyCase{"LEGS", 23}, FunctionKeyCase{"HOLD", 25}, FunctionKeyCase{"INOP_2", 31},
                      FunctionKeyCase{"PROG", 22}, FunctionKeyCase{"EXEC", 16}, FunctionKeyCase{"MENU", 17},
                      FunctionKeyCase{"NAV_RAD", 20}, FunctionKeyCase{"PREV_PAGE", 18},
                      FunctionKeyCase{"NEXT_PAGE", 19}, FunctionKeyCase{"SP", 30}, FunctionKeyCase{"DEL", 21},
                      FunctionKeyCase{"CLR", 15}));

TEST_F(KeypadTest, FunctionKeysOpenTheirPages) {
  // One harness serves the whole list, so each key is pressed on the page that the one before it
  // opened. MENU comes last, when page 22, 8 or 9 has already replaced the starting page 7.
  struct {
    const char* key;
    int32_t page;
  } const cases[] = {{"NAV_RAD", 17}, {"PROG", 19}, {"VNAV", 18}, {"FIX", 22}, {"RTE", 8}, {"LEGS", 9}, {"MENU", 7}};
  for (const auto& c : cases) {
    cdu.Press(c.key);
    EXPECT_EQ(cdu.PageId(), c.page) << c.key;
  }
}

}  // namespace
