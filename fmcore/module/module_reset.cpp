#include "fmcore/module/module_reset.h"

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/module/page_tick.h"
#include "fmcore/nav/fmc_position.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_texts.h"

void ResetFmcModule() {
  FmcModule& m = Fmc();
  for (RouteRecord& route : m.routes) ClearRoute(route);
  FreeAllPageLists();
  m = FmcModule{};
  ResetTickAndCduState();
}

void ResetTickAndCduState() {
  ResetMainTick();
  ResetFmcPosition();
  CurrentAircraftPosition() = AircraftPosition{};
  ResetCduPainter();
  ResetIdentTexts();
}
