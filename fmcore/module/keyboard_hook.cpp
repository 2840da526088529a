/*
 * Handles PC keys as CDU input while keyboardMode is set. CduKeyboardHookProc first filters by
 * hook code and key state, then tries the key assignments in kHookKeys, then Ctrl and Backspace,
 * and last the plain keys in TakePlainKey. Whatever is accepted goes to the Enter functions, which
 * work on the shared FmcModule. The return value decides whether the simulator still sees the key:
 * kSwallow keeps it back, CallNextHookEx lets it through.
 */
#include "fmcore/module/keyboard_hook.h"

#include <algorithm>
#include <cstring>

#include "common/systems/key_binding_calls.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/cdu/scratchpad_edit.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Windows sets bit 30 when the key was already down before this message, so it is clear on the
// first press and set on auto-repeat and release.
constexpr LPARAM kPreviousStateBit = LPARAM{1} << 30;
// A nonzero result from a keyboard hook stops the message from reaching the window.
constexpr LRESULT kSwallow = 1;

// The offset is a byte offset into the key binding table. The line-select offsets run in steps of
// 4, left column first: 556 is row 1 left, 580 is row 1 right.
struct MatchedKey {
  int32_t offset;
  int32_t lineSelectRow;  // 1-6, or 0 for a function key
  bool right;
  int32_t functionKey;  // 0 with no line-select row: keyboard entry off or no action
};

// First match wins, in this order.
constexpr int32_t kKeyboardOff = -1;
constexpr MatchedKey kHookKeys[] = {
    {556, 1, false, 0}, {560, 2, false, 0}, {564, 3, false, 0}, {568, 4, false, 0}, {572, 5, false, 0},
    {576, 6, false, 0}, {580, 1, true, 0}, {584, 2, true, 0}, {588, 3, true, 0}, {592, 4, true, 0},
    {596, 5, true, 0}, {600, 6, true, 0},
    {KEYBIND_CDU_KEYBOARD_TOGGLE, 0, false, kKeyboardOff},
    {KEYBIND_INOP_1, 0, false, 0}, {KEYBIND_INOP_2, 0, false, 0},
    {KEYBIND_DEP_ARR, 0, false, FK_DEP_ARR}, {KEYBIND_EXEC, 0, false, FK_EXEC}, {KEYBIND_FIX, 0, false, FK_FIX},
    {KEYBIND_HOLD, 0, false, FK_HOLD}, {KEYBIND_INIT_REF, 0, false, FK_INIT_REF},
    {KEYBIND_LEGS, 0, false, FK_LEGS}, {KEYBIND_MENU, 0, false, FK_MENU}, {KEYBIND_NAV_RAD, 0, false, FK_NAV_RAD},
    {KEYBIND_NEXT_PAGE, 0, false, FK_NEXT_PAGE}, {KEYBIND_PREV_PAGE, 0, false, FK_PREV_PAGE},
    {KEYBIND_PROG, 0, false, FK_PROG}, {KEYBIND_RTE, 0, false, FK_RTE}, {KEYBIND_VNAV, 0, false, FK_VNAV},
};

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Tab counts as a modifier here, so holding it keeps a key from being taken as a plain key.
int32_t Modifiers() {
  return (Down(VK_SHIFT) ? KEY_MOD_SHIFT : 0) | (Down(VK_CONTROL) ? KEY_MOD_CTRL : 0) |
         (Down(VK_MENU) ? KEY_MOD_ALT : 0) | (Down(VK_TAB) ? KEY_MOD_TAB : 0);
}

// Returns true for a match even when the entry has no action, as with the two INOP keys, so that
// the assigned key is still swallowed.
bool MatchAssignment(FmcModule& m, int32_t modifiers, WPARAM vk) {
  if (!m.keyBindings) return false;
  for (const MatchedKey& k : kHookKeys) {
    void* entry = KeyBindingEntry(m.keyBindings, k.offset);
    if (!MatchKeyBinding(entry, 1, modifiers, static_cast<int32_t>(vk))) continue;
    // The row is tested first because line-select entries carry functionKey 0, which would
    // otherwise read as no action.
    if (k.lineSelectRow) EnterLineSelectKey(m, k.lineSelectRow, k.right);
    else if (k.functionKey == kKeyboardOff) m.keys.keyboardMode = 0;
    else if (k.functionKey) EnterFunctionKey(m, k.functionKey);
    return true;
  }
  return false;
}

// Clipboard text, bounded by its block: a text without a terminator is cut.
void PasteClipboard(FmcModule& m) {
  if (!OpenClipboard(nullptr)) return;
  // The block stays the clipboard's property: it is locked and unlocked here but not freed.
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
      const size_t size = GlobalSize(block);
      char copy[SCRATCHPAD_SIZE * 4] = {};
      // The length stops at the terminator, the block's end or one byte short of the copy,
      // whichever comes first. The zero-filled copy therefore stays terminated.
      std::memcpy(copy, text, strnlen(text, std::min(size, sizeof copy - 1)));
      PasteIntoScratchpad(m, copy);
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
}

// A key without modifiers: the CDU character or function it stands for.
bool TakePlainKey(FmcModule& m, WPARAM vk) {
  if (vk == VK_DELETE) {
    EnterFunctionKey(m, FK_DEL);
    return true;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    EnterCharacterKey(m, static_cast<char>('0' + (vk - VK_NUMPAD0)));
    return true;
  }
  if (vk == VK_ADD || vk == VK_SUBTRACT) {
    EnterFunctionKey(m, vk == VK_ADD ? FK_PLUS : FK_MINUS);
    return true;
  }
  if (vk == VK_DIVIDE) {
    EnterCharacterKey(m, '/');
    return true;
  }
  // The mapping gives the unshifted character, with letters in upper case. A dead key has its top
  // bit set and so fails the comparisons below.
  const UINT c = MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR);
  if (c == '+' || c == '-') {
    EnterFunctionKey(m, c == '+' ? FK_PLUS : FK_MINUS);
    return true;
  }
  if (c == '.' || c == '/' || (c >= '0' && c <= '9')) {
    EnterCharacterKey(m, static_cast<char>(c));
    return true;
  }
  // Letters go in as lower case, the same form the key pad's mouse callbacks send: 'A' becomes
  // 'a'.
  if (c >= 'A' && c <= 'Z') {
    EnterCharacterKey(m, static_cast<char>(c - 'A' + 'a'));
    return true;
  }
  return false;
}

}  // namespace

LRESULT CduKeyboardHookProc(int code, WPARAM virtualKey, LPARAM keyData) {
  FmcModule& m = Fmc();
  const auto passOn = [&] { return CallNextHookEx(m.keyboardHook, code, virtualKey, keyData); };
  // HC_NOREMOVE marks a message that was only peeked at and will come again; acting on it would
  // enter the key twice. Negative codes must be passed on under the hook contract.
  if (code < 0 || code == HC_NOREMOVE || m.keys.keyboardMode == 0) return passOn();
  // The first press is swallowed without an action, so the simulator doesn't react to a key that
  // the CDU will take on its release.
  if (code != HC_ACTION || (keyData & kPreviousStateBit) == 0) return kSwallow;

  const int32_t modifiers = Modifiers();
  if (MatchAssignment(m, modifiers, virtualKey)) return kSwallow;
  // Only Ctrl alone gets here. The key is passed on even after a paste.
  if (modifiers == KEY_MOD_CTRL) {
    if (MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR) == 'V') PasteClipboard(m);
    return passOn();
  }
  // Backspace is tested before the general modifier check, since Shift changes its meaning from
  // FK_CLR to FK_CLR_ALL.
  if (virtualKey == VK_BACK) {
    if (modifiers == KEY_MOD_SHIFT) {
      EnterFunctionKey(m, FK_CLR_ALL);
      return passOn();
    }
    EnterFunctionKey(m, FK_CLR);
    return kSwallow;
  }
  if (modifiers != 0) return passOn();
  return TakePlainKey(m, virtualKey) ? kSwallow : passOn();
}
