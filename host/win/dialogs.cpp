#include "host/win/state.h"

#include <cstdio>

extern "C" {

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags) {
  // Windows shows "Error" when no caption is given.
  host::detail::State().dialogs.boxes.push_back(
      {owner, text ? text : "", caption ? caption : "Error", flags});
  return IDOK;
}

void PostQuitMessage(int exitCode) { host::detail::State().dialogs.quits.push_back(exitCode); }

void OutputDebugStringA(const char* text) {
  const std::string line = text ? text : "";
  host::detail::State().dialogs.debugOutput.push_back(line);
  std::fprintf(stderr, "%s%s", line.c_str(), !line.empty() && line.back() == '\n' ? "" : "\n");
}

}  // extern "C"

namespace host {

const std::vector<MessageBoxRecord>& MessageBoxes() { return detail::State().dialogs.boxes; }
const std::vector<int>& QuitRequests() { return detail::State().dialogs.quits; }
const std::vector<std::string>& DebugOutput() { return detail::State().dialogs.debugOutput; }

}  // namespace host
