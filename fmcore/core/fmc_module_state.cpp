/*
 * Holds the one FmcModule, built on first use. A reset clears the routes and frees the page lists
 * before a fresh record overwrites the old one.
 */
#include "fmcore/core/fmc_module_state.h"

#include "fmcore/core/main_tick_reset.h"
#include "fmcore/core/procedures/page_lists.h"
#include "fmcore/core/route_model.h"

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
