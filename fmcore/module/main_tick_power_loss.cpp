// The two long timers of the main tick: the reset after a power loss and the
// clear after the engines stopped.
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/main_tick_steps.h"
#include "fmcore/state/cdu_page_ids.h"

// Runs in place of PoweredTick. Keys are dropped on each tick; the reset comes once per outage,
// after 30 seconds, and resetDone blocks a repeat until PoweredTick clears it.
void UnpoweredTick(FmcModule& m, MainTickState& t, DWORD nowMs) {
  if (SystemsNotReady(m)) return;
  m.keys.keyboardMode = 0;
  m.keys.functionKey = 0;
  DropWaitingFunctionKeys(m);
  if (t.resetDone) {
    t.unpoweredSinceMs = 0;
    return;
  }
  // Zero means the timer is not running.
  if (t.unpoweredSinceMs == 0) t.unpoweredSinceMs = nowMs;
  // The unsigned difference stays correct when the tick count wraps around.
  if (nowMs - t.unpoweredSinceMs >= POWER_LOSS_RESET_MS) {
    // The last position is carried over the reset.
    const double lastPosLatDeg = m.fmcState.lastPosLat, lastPosLonDeg = m.fmcState.lastPosLon;
    ResetFmcDefaults(m);
    m.fmcState.lastPosLat = lastPosLatDeg;
    m.fmcState.lastPosLon = lastPosLonDeg;
    t.unpoweredSinceMs = nowMs;
    t.resetDone = 1;
  }
}

// engineRan remembers that an engine has run, so an aircraft loaded with cold engines is not
// cleared. Any engine activity or leaving the ground restarts the 60 seconds.
void WatchEngineShutdown(FmcModule& m, MainTickState& t, const TickTokens& tok, DWORD nowMs) {
  FmcStateRecord& s = m.fmcState;
  if (!SystemsNotReady(m)) {
    for (int i = 0; i < 2; ++i)
      if (tok.engineActivity[i] > 0) s.engineRan[i] = 1;
  }
  const bool stopped = tok.engineActivity[0] == 0 && tok.engineActivity[1] == 0;
  if (!(s.onGround && stopped && (s.engineRan[0] || s.engineRan[1]))) {
    t.engineStopSinceMs = 0;
    return;
  }
  if (t.engineStopSinceMs == 0) t.engineStopSinceMs = nowMs;
  if (nowMs - t.engineStopSinceMs > ENGINE_STOP_CLEAR_MS) {
    // Forgetting the run makes the clear happen once per shutdown.
    s.engineRan[0] = s.engineRan[1] = 0;
    ClearFmc(m, tok.latDeg, tok.lonDeg);
    ShowCduPage(m, PAGE_RTE);
    t.engineStopSinceMs = 0;
  }
}
