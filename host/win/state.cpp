#include "host/win/state.h"

namespace host {
namespace detail {

HostState& State() {
  static HostState state;
  return state;
}

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

void SetError(DWORD code) { lastError = code; }

}  // namespace detail

void Reset() {
  detail::HostState& s = detail::State();
  s.mainThread = std::this_thread::get_id();
  detail::ResetWindows(s);
  s.clock = detail::ClockState{};
  s.nowMs = 0;
  s.tickStart = 5000000;
  s.dialogs = detail::DialogState{};
  detail::ResetModules(s);
  detail::ResetInput(s);
  detail::ResetFiles(s);
  ClearSoundPlays();
}

bool OnMainThread() { return std::this_thread::get_id() == detail::State().mainThread.load(); }

}  // namespace host

extern "C" {

DWORD GetLastError(void) { return host::detail::lastError; }
void SetLastError(DWORD code) { host::detail::SetError(code); }

}  // extern "C"
