#include "host/win/state.h"

#include <cstring>

namespace host {

void SetClipboardText(std::optional<std::string> text, bool failOpen) {
  auto& in = detail::State().input;
  in.clipboard = std::move(text);
  in.clipboardFailOpen = failOpen;
  if (in.clipboardBlock) {
    GlobalFree(in.clipboardBlock);
    in.clipboardBlock = nullptr;
  }
}

}  // namespace host

extern "C" {

BOOL OpenClipboard(HWND) {
  auto& in = host::detail::State().input;
  if (in.clipboardFailOpen || in.clipboardOpen) return FALSE;
  in.clipboardOpen = true;
  return TRUE;
}

BOOL CloseClipboard(void) {
  auto& in = host::detail::State().input;
  if (!in.clipboardOpen) return FALSE;
  in.clipboardOpen = false;
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return format == CF_TEXT && host::detail::State().input.clipboard.has_value();
}

HANDLE GetClipboardData(UINT format) {
  auto& in = host::detail::State().input;
  if (!in.clipboardOpen || format != CF_TEXT || !in.clipboard) return nullptr;
  if (!in.clipboardBlock) {
    // The clipboard owns the block; it lives until the text changes.
    const std::string& text = *in.clipboard;
    in.clipboardBlock = GlobalAlloc(GPTR, text.size() + 1);
    if (!in.clipboardBlock) return nullptr;
    std::memcpy(in.clipboardBlock, text.data(), text.size());
  }
  return in.clipboardBlock;
}

}  // extern "C"
