#include "host/win/state.h"

#include <algorithm>

namespace host {
namespace detail {

void ResetInput(HostState& s) {
  if (s.input.clipboardBlock) GlobalFree(s.input.clipboardBlock);
  InputState fresh;
  fresh.nextHook = s.input.nextHook;
  s.input = std::move(fresh);
}

}  // namespace detail

namespace {

// Calls the hook below `index` in the chain (newest first), 0 when none is left.
LRESULT CallFrom(size_t index, int code, WPARAM wParam, LPARAM lParam) {
  auto& hooks = detail::State().input.hooks;
  if (index >= hooks.size()) return 0;
  // hooks is oldest first; the chain position counts from the newest.
  HOOKPROC proc = hooks[hooks.size() - 1 - index].proc;
  return proc(code, wParam, lParam);
}

}  // namespace

LPARAM MakeKeyData(bool previousDown, bool keyUp, uint16_t repeat, uint8_t scan) {
  uint32_t bits = repeat;
  bits |= static_cast<uint32_t>(scan) << 16;
  if (previousDown) bits |= 1u << 30;
  if (keyUp) bits |= 1u << 31;
  return static_cast<LPARAM>(bits);
}

bool DeliverKey(WPARAM vk, LPARAM keyData, int code) {
  return CallFrom(0, code, vk, keyData) != 0;
}

bool PressKey(WPARAM vk) {
  bool down = DeliverKey(vk, MakeKeyData(false, false));
  bool up = DeliverKey(vk, MakeKeyData(true, true));
  return down || up;
}

size_t HookCount() { return detail::State().input.hooks.size(); }

void SetKeyDown(int vk, bool down) {
  if (vk >= 0 && vk < 256) detail::State().input.keys[static_cast<size_t>(vk)] = down;
}

void SetMouseButtonsSwapped(bool swapped) { detail::State().input.buttonsSwapped = swapped; }

}  // namespace host

extern "C" {

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  if (idHook != WH_KEYBOARD || !proc) return nullptr;
  auto& in = host::detail::State().input;
  auto handle = reinterpret_cast<HHOOK>(in.nextHook);
  in.nextHook += 0x10;
  in.hooks.push_back({handle, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = host::detail::State().input.hooks;
  auto it = std::find_if(hooks.begin(), hooks.end(),
                         [&](const host::detail::HookEntry& h) { return h.handle == hook; });
  if (it == hooks.end()) return FALSE;
  hooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto& hooks = host::detail::State().input.hooks;
  for (size_t i = 0; i < hooks.size(); ++i) {
    if (hooks[hooks.size() - 1 - i].handle == hook) return host::CallFrom(i + 1, code, wParam, lParam);
  }
  return 0;  // a hook that is gone passes nothing on
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk >= 256) return 0;
  return host::detail::State().input.keys[static_cast<size_t>(vk)] ? static_cast<SHORT>(0x8000)
                                                                    : 0;
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  if (mapType != MAPVK_VK_TO_CHAR) return 0;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (code >= VK_NUMPAD0 && code <= VK_NUMPAD0 + 9) return '0' + (code - VK_NUMPAD0);
  switch (code) {
    case VK_SPACE: return ' ';
    case VK_OEM_PLUS: return '=';
    case VK_OEM_MINUS: return '-';
    case VK_OEM_PERIOD: return '.';
    case VK_OEM_2: return '/';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
    case VK_MULTIPLY: return '*';
    default: return 0;
  }
}

int GetSystemMetrics(int index) {
  if (index == SM_SWAPBUTTON) return host::detail::State().input.buttonsSwapped ? 1 : 0;
  return 0;
}

}  // extern "C"
