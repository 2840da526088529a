/*
 * Drives the host's keyboard hooks, key and button state, key-to-character mapping and clipboard
 * through Win32 calls, while host:: functions supply the input. The hook tests share file-level
 * state: the fixture empties a call log and installs two hooks on the current thread, each hook
 * appends its letter when it runs, and the tests compare the log with an expected order.
 * Installation order matters, because the hook installed last runs first.
 */
#include "host_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char> calls;  // which hook ran, in order
HHOOK older, newer;

// Acts only on repeats and key-ups (bit 30 set); swallows a first key-down.
LRESULT Newer(int code, WPARAM vk, LPARAM data) {
  calls.push_back('N');
  // Tested before the key data, so HC_NOREMOVE or a negative code is passed on even when the data
  // describes a first key-down.
  if (code != HC_ACTION) return CallNextHookEx(newer, code, vk, data);
  // Returning 1 without CallNextHookEx is what swallows the key: data 0x00000001 has bit 30 clear
  // and stops here, while 0x401E0003 goes on to Older.
  if (!(data & (1 << 30))) return 1;
  return CallNextHookEx(newer, code, vk, data);
}

LRESULT Older(int code, WPARAM vk, LPARAM data) {
  calls.push_back('O');
  return CallNextHookEx(older, code, vk, data);
}

class Keyboard : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    calls.clear();
    // Older must be installed first; swapping these two lines would turn the expected "NO" into
    // "ON".
    older = SetWindowsHookExA(WH_KEYBOARD, Older, nullptr, GetCurrentThreadId());
    newer = SetWindowsHookExA(WH_KEYBOARD, Newer, nullptr, GetCurrentThreadId());
  }
};

TEST(KeyData, BitsAsTheHookSeesThem) {
  struct {
    bool previous, up;
    uint16_t repeat;
    uint8_t scan;
    // Example: 0x401E0003 is bit 30 for the previous state, scan code 0x1E in bits 16 to 23 and
    // repeat count 3 in the low 16 bits; a key-up adds bit 31, giving 0xC0000001.
    uint32_t expected;
  } cases[] = {{false, false, 1, 0, 0x00000001u},
               {true, false, 3, 0x1E, 0x401E0003u},
               {true, true, 1, 0, 0xC0000001u}};
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(host::MakeKeyData(c.previous, c.up, c.repeat, c.scan)),
              c.expected);
}

TEST_F(Keyboard, NewestHookFirstSwallowOrPassOn) {
  struct {
    LPARAM data;
    int code;
    bool swallowed;
    const char* order;
  } cases[] = {{host::MakeKeyData(false, false), HC_ACTION, true, "N"},
               {host::MakeKeyData(true, false), HC_ACTION, false, "NO"},
               {host::MakeKeyData(true, true), HC_ACTION, false, "NO"},
               {host::MakeKeyData(false, false), HC_NOREMOVE, false, "NO"},
               {host::MakeKeyData(false, false), -1, false, "NO"}};
  for (const auto& c : cases) {
    calls.clear();
    EXPECT_EQ(host::DeliverKey('A', c.data, c.code), c.swallowed);
    EXPECT_EQ(std::string(calls.begin(), calls.end()), c.order);
  }
  // One press logs "NNO": Newer alone swallows the first key-down, then the key-up passes through
  // Newer to Older.
  calls.clear();
  EXPECT_TRUE(host::PressKey('A'));
  EXPECT_EQ(std::string(calls.begin(), calls.end()), "NNO");
}

TEST_F(Keyboard, UnhookRemovesFromTheChain) {
  EXPECT_EQ(host::HookCount(), 2u);
  EXPECT_TRUE(UnhookWindowsHookEx(newer));
  EXPECT_FALSE(UnhookWindowsHookEx(newer));
  // The same first key-down that Newer swallowed now reaches Older, which lets it through.
  EXPECT_FALSE(host::DeliverKey('A', host::MakeKeyData(false, false)));
  EXPECT_EQ(std::string(calls.begin(), calls.end()), "O");
  EXPECT_EQ(SetWindowsHookExA(3, Older, nullptr, 0), nullptr) << "only WH_KEYBOARD";
  host::Reset();
  EXPECT_EQ(host::HookCount(), 0u);
}

TEST(KeyState, HighBitWhileDownAndSwappedButtons) {
  host::Reset();
  for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_TAB, VK_LBUTTON}) {
    // Only the high bit means "down"; the low bit carries other information, so it is masked out.
    EXPECT_EQ(GetKeyState(vk) & 0x8000, 0);
    host::SetKeyDown(vk, true);
    EXPECT_NE(GetKeyState(vk) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(vk) & 0x8000, 0);
    host::SetKeyDown(vk, false);
    EXPECT_EQ(GetAsyncKeyState(vk) & 0x8000, 0);
  }
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(4096), 0);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
  host::SetMouseButtonsSwapped(true);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
}

TEST(MapVirtualKey, UsLayoutCharacters) {
  // Letters and digits have their ASCII value as key code, punctuation keys give the unshifted
  // character ('=' for VK_OEM_PLUS), and keys without a character give 0.
  struct {
    UINT vk;
    UINT ch;
  } cases[] = {{'A', 'A'},          {'Z', 'Z'},          {'0', '0'},          {'9', '9'},
               {VK_NUMPAD0, '0'},   {0x69, '9'},         {VK_OEM_PLUS, '='},  {VK_OEM_MINUS, '-'},
               {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'},    {VK_ADD, '+'},       {VK_SUBTRACT, '-'},
               {VK_DIVIDE, '/'},    {VK_DECIMAL, '.'},   {VK_MULTIPLY, '*'},  {VK_SPACE, ' '},
               {VK_F1, 0},          {VK_SHIFT, 0}};
  for (const auto& c : cases) EXPECT_EQ(MapVirtualKeyA(c.vk, MAPVK_VK_TO_CHAR), c.ch) << c.vk;
  EXPECT_EQ(MapVirtualKeyA('A', 0), 0u);
}

class Clipboard : public HostTest {};

TEST_F(Clipboard, TextAsAGlobalBlock) {
  host::SetClipboardText(std::string("N47W122"));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "not open";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  HANDLE h = GetClipboardData(CF_TEXT);
  ASSERT_NE(h, nullptr);
  const char* text = static_cast<const char*>(GlobalLock(h));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "N47W122");
  GlobalUnlock(h);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
}

TEST_F(Clipboard, NoTextOrFailedOpen) {
  host::SetClipboardText(std::nullopt);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  // Here text is present but the flag makes opening fail, unlike the case above, where opening
  // works and there is no text.
  host::SetClipboardText(std::string("x"), true);
  EXPECT_FALSE(OpenClipboard(nullptr));
}

}  // namespace
