#include "fmcore/state/fmc_module_state.h"

#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/page_lists.h"

FmcModule& Fmc() {
  static FmcModule module;
  return module;
}

void ResetFmcModule() {
  FmcModule& m = Fmc();
  for (RouteRecord& route : m.routes) ClearRoute(route);
  FreeAllPageLists();
  m = FmcModule{};
  ResetTickAndCduState();
}
