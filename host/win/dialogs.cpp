#include "host/win/state.h"

extern "C" {

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags) {
  // Windows shows "Error" when no caption is given.
  host::detail::State().dialogs.boxes.push_back(
      {owner, text ? text : "", caption ? caption : "Error", flags});
  return IDOK;
}

void PostQuitMessage(int exitCode) { host::detail::State().dialogs.quits.push_back(exitCode); }

}  // extern "C"

namespace host {

const std::vector<MessageBoxRecord>& MessageBoxes() { return detail::State().dialogs.boxes; }
const std::vector<int>& QuitRequests() { return detail::State().dialogs.quits; }

}  // namespace host
