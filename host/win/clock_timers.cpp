#include "host/win/state.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// Windows clamps timer periods to this minimum; a zero period would spin.
constexpr UINT kMinPeriodMs = 10;
constexpr UINT kMaxPeriodMs = 0x7FFFFFFF;

detail::ClockState& Timers() { return detail::State().clock; }

std::vector<detail::TimerEntry>::iterator FindTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Timers().timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const detail::TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
}

// The live timer due first (ties: set first), if it is due by `limit`.
std::optional<size_t> NextDue(uint64_t limit) {
  const auto& timers = Timers().timers;
  std::optional<size_t> best;
  for (size_t i = 0; i < timers.size(); ++i) {
    const auto& t = timers[i];
    if (t.dueMs > limit) continue;
    if (!best || t.dueMs < timers[*best].dueMs ||
        (t.dueMs == timers[*best].dueMs && t.order < timers[*best].order))
      best = i;
  }
  return best;
}

Clock::time_point WallFor(uint64_t virtualMs) {
  const auto& c = Timers();
  return c.wallAnchor + std::chrono::milliseconds(virtualMs - c.virtualAnchorMs);
}

uint64_t VirtualForWall(Clock::time_point wall) {
  const auto& c = Timers();
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(wall - c.wallAnchor);
  return c.virtualAnchorMs + static_cast<uint64_t>(std::max<int64_t>(0, elapsed.count()));
}

void Fire(size_t index) {
  detail::HostState& s = detail::State();
  detail::TimerEntry& t = s.clock.timers[index];
  // Rescheduled from now before the call: a late timer fires once, not once per
  // missed period, and the procedure may kill or re-set it freely.
  t.dueMs = s.nowMs + t.periodMs;
  const HWND hwnd = t.hwnd;
  const UINT_PTR id = t.id;
  const TIMERPROC proc = t.proc;
  if (proc) {
    proc(hwnd, WM_TIMER, id, GetTickCount());
  } else if (hwnd) {
    SendMessageA(hwnd, WM_TIMER, id, 0);
  }
}

}  // namespace

uint64_t NowMs() { return detail::State().nowMs; }

void AdvanceMs(uint64_t ms) {
  detail::HostState& s = detail::State();
  const uint64_t target = s.nowMs + ms;
  for (;;) {
    detail::ServeQueue();
    auto next = NextDue(target);
    if (!next) break;
    const uint64_t due = s.clock.timers[*next].dueMs;
    if (s.clock.realtime) {
      detail::WaitServing(WallFor(due));
      uint64_t wallNow = std::min(target, VirtualForWall(Clock::now()));
      s.nowMs = std::max({s.nowMs.load(), due, wallNow});
    } else {
      s.nowMs = std::max(s.nowMs.load(), due);
    }
    Fire(*next);
  }
  if (s.clock.realtime) detail::WaitServing(WallFor(target));
  s.nowMs = std::max(s.nowMs.load(), target);
  detail::ServeQueue();
}

void PumpMessages() { detail::ServeQueue(); }

void SetRealtime(bool on) {
  detail::HostState& s = detail::State();
  s.clock.realtime = on;
  s.clock.wallAnchor = Clock::now();
  s.clock.virtualAnchorMs = s.nowMs;
}

void SetTickStart(uint32_t start) { detail::State().tickStart = start; }

size_t LiveTimerCount() { return Timers().timers.size(); }

}  // namespace host

extern "C" {

DWORD GetTickCount(void) {
  const host::detail::HostState& s = host::detail::State();
  return static_cast<DWORD>(s.tickStart.load() + s.nowMs.load());
}

DWORD GetCurrentThreadId(void) { return static_cast<DWORD>(::syscall(SYS_gettid)); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  auto& c = host::detail::State().clock;
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (!hwnd && !proc) return 0;  // nothing would ever see it
  if (hwnd && id == 0) return 0;  // 0 is the failure answer, so it names no timer
  const UINT period = std::clamp(elapseMs, host::kMinPeriodMs, host::kMaxPeriodMs);
  const uint64_t due = host::detail::State().nowMs + period;
  // A timer named by (window, id) that is still alive is restarted in place; a
  // thread timer is only found when its id is passed back.
  auto it = host::FindTimer(hwnd, id);
  if (it != c.timers.end() && (hwnd || id != 0)) {
    it->periodMs = period;
    it->proc = proc;
    it->dueMs = due;
    return id;
  }
  if (!hwnd) {
    // A new thread timer: a fresh id, skipping any still in use after wrap-around.
    do {
      id = c.nextTimerId++;
    } while (id == 0 || host::FindTimer(nullptr, id) != c.timers.end());
  }
  c.timers.push_back({hwnd, id, period, proc, due, c.nextOrder++});
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = host::detail::State().clock.timers;
  auto it = host::FindTimer(hwnd, id);
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

void Sleep(DWORD ms) {
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // extern "C"
