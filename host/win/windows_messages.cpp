#include "host/win/state.h"

namespace host {
namespace detail {

namespace {

// A window's procedure, looked up under the lock; null when it is gone.
WNDPROC ProcOf(HostState& s, HWND hwnd) {
  auto it = s.win.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == s.win.windows.end() ? nullptr : it->second.proc;
}

void ReleaseAllSenders(HostState& s) {
  for (auto& q : s.win.queue)
    if (q.send) q.send->released = true;
  s.win.queue.clear();
}

}  // namespace

void ServeQueue() {
  HostState& s = State();
  std::unique_lock lock(s.mu);
  // Only what is queued now: a procedure that posts again is served next time.
  size_t count = s.win.queue.size();
  while (count-- > 0 && !s.win.queue.empty()) {
    QueuedMessage q = std::move(s.win.queue.front());
    s.win.queue.pop_front();
    if (q.send && q.send->released) continue;  // the sender gave up
    WNDPROC proc = ProcOf(s, q.hwnd);
    lock.unlock();
    LRESULT r = proc ? proc(q.hwnd, q.msg, q.wParam, q.lParam) : 0;
    lock.lock();
    if (q.send) {
      q.send->result = r;
      q.send->done = true;
      s.sendServed.notify_all();
    }
  }
}

void WaitServing(std::chrono::steady_clock::time_point until) {
  HostState& s = State();
  for (;;) {
    {
      std::unique_lock lock(s.mu);
      s.queueChanged.wait_until(lock, until, [&] { return !s.win.queue.empty(); });
    }
    ServeQueue();
    if (std::chrono::steady_clock::now() >= until) return;
  }
}

void ResetWindows(HostState& s) {
  std::lock_guard lock(s.mu);
  ReleaseAllSenders(s);
  s.sendServed.notify_all();
  WindowState fresh;
  fresh.nextHandle = s.win.nextHandle;  // handles are never reused, even across resets
  fresh.blockedSenders = s.win.blockedSenders;
  s.win = std::move(fresh);
}

}  // namespace detail

HWND CreateWindow(const std::string& className, const std::string& windowName, WNDPROC proc,
                  void* user) {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  uintptr_t h = s.win.nextHandle;
  s.win.nextHandle += 0x10;
  s.win.windows[h] = {className, windowName, proc, user};
  return reinterpret_cast<HWND>(h);
}

void DestroyWindow(HWND hwnd) {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  s.win.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
  if (s.win.active == hwnd) s.win.active = nullptr;
  // Timers of the window die with it.
  std::erase_if(s.clock.timers, [&](const detail::TimerEntry& t) { return t.hwnd == hwnd; });
}

void* WindowUser(HWND hwnd) {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  auto it = s.win.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == s.win.windows.end() ? nullptr : it->second.user;
}

void SetActiveWindow(HWND hwnd) {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  s.win.active = hwnd;
}

size_t PendingCrossThreadSends() {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  return static_cast<size_t>(s.win.blockedSenders);
}

void AbortCrossThreadSends(uint32_t boundMs) {
  detail::HostState& s = detail::State();
  std::unique_lock lock(s.mu);
  s.win.sendsAborted = true;
  detail::ReleaseAllSenders(s);
  s.sendServed.notify_all();
  s.sendServed.wait_for(lock, std::chrono::milliseconds(boundMs),
                        [&] { return s.win.blockedSenders == 0; });
}

void SetCrossThreadSendTimeoutMs(uint32_t ms) {
  detail::HostState& s = detail::State();
  std::lock_guard lock(s.mu);
  s.win.sendTimeoutMs = ms;
}

}  // namespace host

extern "C" {

HWND FindWindowA(const char* className, const char* windowName) {
  host::detail::HostState& s = host::detail::State();
  std::lock_guard lock(s.mu);
  for (const auto& [h, w] : s.win.windows) {
    if (className && !host::detail::EqualsNoCase(w.className, className)) continue;
    if (windowName && !host::detail::EqualsNoCase(w.windowName, windowName)) continue;
    return reinterpret_cast<HWND>(h);
  }
  return nullptr;
}

BOOL IsWindow(HWND hwnd) {
  host::detail::HostState& s = host::detail::State();
  std::lock_guard lock(s.mu);
  return s.win.windows.count(reinterpret_cast<uintptr_t>(hwnd)) ? TRUE : FALSE;
}

HWND GetActiveWindow(void) {
  host::detail::HostState& s = host::detail::State();
  std::lock_guard lock(s.mu);
  return s.win.active;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  host::detail::HostState& s = host::detail::State();
  std::unique_lock lock(s.mu);
  auto it = s.win.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == s.win.windows.end() || !it->second.proc) return 0;
  if (host::OnMainThread()) {
    WNDPROC proc = it->second.proc;
    lock.unlock();
    return proc(hwnd, msg, wParam, lParam);
  }
  if (s.win.sendsAborted) return 0;
  auto send = std::make_shared<host::detail::CrossSend>();
  *send = {hwnd, msg, wParam, lParam};
  s.win.queue.push_back({hwnd, msg, wParam, lParam, send});
  ++s.win.blockedSenders;
  s.queueChanged.notify_all();
  auto answered = [&] { return send->done || send->released; };
  if (s.win.sendTimeoutMs == UINT32_MAX) {
    s.sendServed.wait(lock, answered);
  } else if (!s.sendServed.wait_for(lock, std::chrono::milliseconds(s.win.sendTimeoutMs),
                                    answered)) {
    send->released = true;  // the main loop skips it from now on
  }
  --s.win.blockedSenders;
  s.sendServed.notify_all();  // AbortCrossThreadSends waits for the count to fall
  return send->done ? send->result : 0;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  host::detail::HostState& s = host::detail::State();
  std::lock_guard lock(s.mu);
  if (!s.win.windows.count(reinterpret_cast<uintptr_t>(hwnd))) return FALSE;
  s.win.queue.push_back({hwnd, msg, wParam, lParam, nullptr});
  s.queueChanged.notify_all();
  return TRUE;
}

UINT RegisterWindowMessageA(const char* name) {
  if (!name || !*name) return 0;
  host::detail::HostState& s = host::detail::State();
  std::lock_guard lock(s.mu);
  std::string key(name);
  for (char& c : key) c = host::detail::LowerAscii(c);
  auto it = s.registeredMessages.find(key);
  if (it != s.registeredMessages.end()) return it->second;
  if (s.registeredMessages.size() >= 0x4000) return 0;  // the range is used up
  UINT id = static_cast<UINT>(0xC000 + s.registeredMessages.size());
  s.registeredMessages.emplace(std::move(key), id);
  return id;
}

}  // extern "C"
