#include "fmcore/module/page_tick.h"

#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"

namespace {

double Token(GAUGE_TOKEN id) {
  MODULE_VAR v{};
  v.id = id;
  lookup_var(&v);
  return v.var_value.n;
}

}  // namespace

AircraftPosition& CurrentAircraftPosition() {
  static AircraftPosition position;
  return position;
}

void CduRedrawTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  AircraftPosition& p = CurrentAircraftPosition();
  p.lat = SimLatitude(Token(71));
  p.lon = SimLongitude(Token(72));
  if (p.lat == 0.0 && p.lon == 0.0) return;
  FmcModule& m = Fmc();
  // The flag stays set: while it is, the page is rebuilt every tick.
  if (m.cduUpdateFlag && *m.cduUpdateFlag != 0) RebuildCduPage(m);
}
