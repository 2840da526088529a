#include "fmcore/module/module_reset.h"

#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/procedures/page_lists.h"

void ResetFmcModule(FmcModule& m) {
  for (RouteRecord& route : m.routes) ClearRoute(route);
  FreeAllPageLists(m.pageLists);
  FreeNavDatabase(m.navDb);
  m = FmcModule{};
}
