// The PC keyboard in keyboard-entry mode: switched on and off by a click on the
// screen, keys acting on release and auto-repeat, Backspace, Delete, the numeric
// pad, Ctrl+V, the key assignments matched in the hook, and the main tick ending
// keyboard entry when its window goes away.
#include <gtest/gtest.h>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/win/host.h"

namespace {

// Sends key messages to the keyboard hook through the host and reads what they leave in the
// scratchpad, the page id and the keyboard mode. SetUp clicks the screen, so the tests of this
// fixture begin with keyboard entry on. The hook's answer tells at once whether a key was
// swallowed or passed on, while its effect is checked after a tick. The paste cases have a fixture
// of their own and click the screen themselves.
class KeyboardEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cdu.ClickScreen();
    ASSERT_EQ(*cdu.Input().keyboardMode, 1);
  }
  // A key pressed with modifiers held, then one tick.
  void Key(int vk, std::initializer_list<int> modifiers = {}) {
    for (int m : modifiers) host::SetKeyDown(m, true);
    host::PressKey(vk);
    // The modifiers come up before the tick, so the hook itself must settle what the key means
    // while they are still down.
    for (int m : modifiers) host::SetKeyDown(m, false);
    cdu.Tick();
  }
  CduHarness cdu;
};

TEST_F(KeyboardEntryTest, ScreenClickShowsTheMarkAndAnotherEndsIt) {
  // With position 0, rfind finds a match only at the very start, so this asks whether the row
  // begins with the mark.
  EXPECT_EQ(cdu.Row(0).rfind(" KA", 0), 0u) << cdu.Screen();
  EXPECT_EQ(cdu.Block().cduScreen()->cells[0][0].font, CDU_FONT_SMALL);
  cdu.ClickScreen();
  EXPECT_EQ(*cdu.Input().keyboardMode, 0);
  EXPECT_EQ(cdu.Row(0), "MENU");
}

TEST_F(KeyboardEntryTest, KeysActOnReleaseAndRepeatNotOnFirstPress) {
  // The two flags say whether the key was already down and whether it is going up: false, false is
  // a first press, true, false a repeat and true, true a release.
  EXPECT_TRUE(host::DeliverKey('A', host::MakeKeyData(false, false)));  // swallowed
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_TRUE(host::DeliverKey('A', host::MakeKeyData(true, false)));  // auto-repeat
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "A");
  EXPECT_TRUE(host::DeliverKey('A', host::MakeKeyData(true, true)));  // release
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "AA");
}

TEST_F(KeyboardEntryTest, CharactersAndEditingKeys) {
  Key('K');
  // The codes of the numeric pad digits are consecutive, so this is its 7.
  Key(VK_NUMPAD0 + 7);
  Key(VK_OEM_PERIOD);
  Key(VK_DIVIDE);
  Key(VK_SUBTRACT);
  EXPECT_EQ(cdu.Scratchpad(), "K7./-");
  Key(VK_ADD);
  EXPECT_EQ(cdu.Scratchpad(), "K7./-+");  // the + function key appends
  Key(VK_BACK);
  EXPECT_EQ(cdu.Scratchpad(), "K7./-");
  // Shift+Backspace empties all five characters at once, where Backspace alone took only the plus.
  Key(VK_BACK, {VK_SHIFT});
  EXPECT_EQ(cdu.Scratchpad(), "");
  Key(VK_DELETE);
  EXPECT_EQ(cdu.Scratchpad(), "DELETE");
}

// Every first key-down is swallowed; a release the CDU has no use for goes on.
TEST_F(KeyboardEntryTest, UnhandledKeysArePassedOn) {
  const LPARAM release = host::MakeKeyData(true, true);
  EXPECT_FALSE(host::DeliverKey(VK_SPACE, release));
  EXPECT_FALSE(host::DeliverKey(VK_F1, release));
  // VK_MENU is the Alt key. The release of A, which enters a letter in other tests, is passed on
  // while Alt is held, and so is Ctrl+B.
  host::SetKeyDown(VK_MENU, true);
  EXPECT_FALSE(host::DeliverKey('A', release));
  host::SetKeyDown(VK_MENU, false);
  host::SetKeyDown(VK_CONTROL, true);
  EXPECT_FALSE(host::DeliverKey('B', release));
  host::SetKeyDown(VK_CONTROL, false);
  EXPECT_TRUE(host::DeliverKey(VK_F1, host::MakeKeyData(false, false)));
  // HC_NOREMOVE marks a message that was only looked at and stays in the queue. Acting on it could
  // enter the letter twice.
  EXPECT_FALSE(host::DeliverKey('A', release, HC_NOREMOVE));
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "");
}

TEST_F(KeyboardEntryTest, CtrlVPastesAtMostTwentyThreeCharactersEvenOverAMessage) {
  cdu.Press("INOP");
  ASSERT_EQ(cdu.State().messageShown, 1);
  // Of these 30 characters the first 23 are taken, so the text ends at W.
  host::SetClipboardText(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
  Key('V', {VK_CONTROL});
  EXPECT_EQ(cdu.Scratchpad(), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(cdu.ScratchpadLength(), 23);
  EXPECT_EQ(cdu.State().messageShown, 1);  // until CLR
  // While a message shows, Backspace removes the message and not the last pasted character.
  Key(VK_BACK);
  EXPECT_EQ(cdu.State().messageShown, 0);
  EXPECT_EQ(cdu.Scratchpad(), "");  // the text saved with the message
  host::SetClipboardText(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
  Key('V', {VK_CONTROL});
  // With no message up, the same key takes one character, 23 down to 22.
  Key(VK_BACK);
  EXPECT_EQ(cdu.ScratchpadLength(), 22);
}

struct PasteCase {
  const char* name;
  std::string clipboard;
  const char* scratchpad;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {
 protected:
  CduHarness cdu;
};

TEST_P(PasteTest, FilteredAndBounded) {
  cdu.ClickScreen();
  host::SetClipboardText(GetParam().clipboard);
  host::SetKeyDown(VK_CONTROL, true);
  host::PressKey('V');
  host::SetKeyDown(VK_CONTROL, false);
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), GetParam().scratchpad);
  EXPECT_EQ(cdu.ScratchpadLength(), static_cast<int>(std::string(GetParam().scratchpad).size()));
  EXPECT_EQ(cdu.Row(13), GetParam().scratchpad);
}

// The literals are split because a hex escape runs on through any hex digits after it: 5, A and E
// would otherwise become part of the escape before them. LongAfterFiltering puts 40 dropped bytes
// before the letters, so the limit of 23 must count the characters kept. Counted on the raw text,
// it would leave nothing.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, PasteTest,
    ::testing::Values(PasteCase{"CaseKept", "klax", "klax"},
                      PasteCase{"BoxCodesDropped", std::string("\x7F" "5\x7E" "A\x7D"), "5A"},
                      PasteCase{"ControlBytesDropped", std::string("K\tS\x01" "EA"), "KSEA"},
                      PasteCase{"FirstLineOnly", "KSEA\r\nKPDX", "KSEA"},
                      PasteCase{"LongAfterFiltering", std::string(40, '\x01') + "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                "ABCDEFGHIJKLMNOPQRSTUVW"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardEntryTest, ClipboardWithoutTextOrUnopenedLeavesTheScratchpad) {
  // The A has to survive both pastes; an empty scratchpad could not show that the text was left
  // alone.
  Key('A');
  host::SetClipboardText(std::nullopt);
  Key('V', {VK_CONTROL});
  // Here the clipboard has a text but cannot be opened, so XYZ must not arrive.
  host::SetClipboardText(std::string("XYZ"), true);
  Key('V', {VK_CONTROL});
  EXPECT_EQ(cdu.Scratchpad(), "A");
}

TEST_F(KeyboardEntryTest, AssignmentsAreMatchedFirst) {
  // Shift+M must open MENU without also typing an M, which the check for an empty scratchpad at
  // the end would reveal.
  cdu.Peer().AssignKey(KEYBIND_MENU, KEY_MOD_SHIFT, 'M');
  cdu.Peer().AssignKey(KEYBIND_LSK_1L + 0, 0, VK_F1);
  cdu.Peer().AssignKey(KEYBIND_INOP_1, 0, VK_F1 + 1);
  cdu.Peer().AssignKey(KEYBIND_CDU_KEYBOARD_TOGGLE, KEY_MOD_CTRL, 'K');
  // The harness starts on MENU, so another page is opened first to make the assigned key's effect
  // visible.
  cdu.Press("NAV_RAD");
  Key('M', {VK_SHIFT});
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  Key(VK_F1);
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
  EXPECT_TRUE(host::PressKey(VK_F1 + 1));  // swallowed, no message
  cdu.Tick();
  EXPECT_EQ(cdu.State().messageShown, 0);
  Key('K', {VK_CONTROL});
  EXPECT_EQ(*cdu.Input().keyboardMode, 0);
  EXPECT_FALSE(host::PressKey('A'));  // passed on once entry is off
  cdu.Tick();
  EXPECT_EQ(cdu.Scratchpad(), "");
}

TEST_F(KeyboardEntryTest, EndsWhenItsPanelWindowCloses) {
  cdu.Sim().SetPanelWindowVisible(51, false);
  cdu.Tick();
  EXPECT_EQ(*cdu.Input().keyboardMode, 0);
}

TEST_F(KeyboardEntryTest, EndsWhenAnotherWindowBecomesActive) {
  HWND other = host::CreateWindow("OTHER", "other", nullptr);
  host::SetActiveWindow(other);
  cdu.Tick();
  EXPECT_EQ(*cdu.Input().keyboardMode, 0);
  host::DestroyWindow(other);
}

TEST_F(KeyboardEntryTest, EndsWithPowerLoss) {
  // One tick without power ends the mode, long before the reset that takes 30 seconds.
  cdu.Peer().SetPower(0);
  cdu.Tick();
  EXPECT_EQ(*cdu.Input().keyboardMode, 0);
}

}  // namespace
