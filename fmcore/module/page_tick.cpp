#include "fmcore/module/page_tick.h"

#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/module/sim_token_reader.h"
#include "fmcore/state/fmc_module_state.h"

void CduRedrawTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  FmcModule& m = Fmc();
  const SimPositionDeg position = ReadSimPosition();
  m.aircraftPosition.latDeg = position.latDeg;
  m.aircraftPosition.lonDeg = position.lonDeg;
  if (position.latDeg == 0.0 && position.lonDeg == 0.0) return;
  // The flag stays set: while it is, the page is rebuilt every tick.
  if (m.cduUpdateFlag && *m.cduUpdateFlag != 0) RebuildCduPage(m);
}
