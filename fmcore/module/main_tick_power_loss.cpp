// The two long timers of the main tick: the reset after a power loss and the
// clear after the engines stopped.
#include "fmcore/cdu/key_queue.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/main_tick_steps.h"
#include "fmcore/state/cdu_page_ids.h"

void UnpoweredTick(FmcModule& m, MainTickState& t, DWORD now) {
  if (SystemsNotReady(m)) return;
  m.keys.keyboardMode = 0;
  m.keys.functionKey = 0;
  DropWaitingFunctionKeys();
  if (t.resetDone) {
    t.unpoweredSince = 0;
    return;
  }
  if (t.unpoweredSince == 0) t.unpoweredSince = now;
  if (now - t.unpoweredSince >= POWER_LOSS_RESET_MS) {
    const double lat = m.fmcState.lastPosLat, lon = m.fmcState.lastPosLon;
    ResetFmcDefaults();
    m.fmcState.lastPosLat = lat;
    m.fmcState.lastPosLon = lon;
    t.unpoweredSince = now;
    t.resetDone = 1;
  }
}

void WatchEngineShutdown(FmcModule& m, MainTickState& t, const TickTokens& tok, DWORD now) {
  FmcStateRecord& s = m.fmcState;
  if (!SystemsNotReady(m)) {
    for (int i = 0; i < 2; ++i)
      if (tok.engineActivity[i] > 0) s.engineRan[i] = 1;
  }
  const bool stopped = tok.engineActivity[0] == 0 && tok.engineActivity[1] == 0;
  if (!(s.onGround && stopped && (s.engineRan[0] || s.engineRan[1]))) {
    t.engineStopSince = 0;
    return;
  }
  if (t.engineStopSince == 0) t.engineStopSince = now;
  if (now - t.engineStopSince > ENGINE_STOP_CLEAR_MS) {
    s.engineRan[0] = s.engineRan[1] = 0;
    ClearFmc();
    m.PageId = PAGE_RTE;
    t.engineStopSince = 0;
  }
}
