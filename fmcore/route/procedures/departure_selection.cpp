/*
 * Turns a press of a list key into a change of the route. ListKeyPage first vets the key and loads
 * the lists; the left column then goes to the shared procedure code, the right column to
 * ChooseRunway. That writes the runway into the route, has the SID checked against it and frees
 * the lists, so that they are loaded anew for the changed route.
 */
#include "fmcore/route/procedures/departure_selection.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/procedures/list_choices.h"
#include "fmcore/route/procedures/procedure_choice.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

EntryResult ChooseRunway(FmcModule& m, int32_t routeNumber, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (n > s.depRunwayCount || s.depRunwaySelected == 1) return EntryResult::Stay();
  const char* listed = RunwayListItem(m.pageLists.departureRunwayList, n);
  if (listed == nullptr) return EntryResult::Stay();
  char ident[4];
  fixedtext::Copy(ident, listed, 3);
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  choice.StartModification();
  char origin[8];
  fixedtext::Copy(origin, route.origin, 4);
  const AirportRunwayRecord* record = FindRunway(m.navDb, origin, ident);
  if (record != nullptr) route.originRunway = *record;
  else std::memset(&route.originRunway, 0, sizeof route.originRunway);
  // Stored with a two-character prefix, "09L" as "RW09L"; LoadDepartureLists skips those two
  // characters when it reads the runway back.
  std::snprintf(route.departureRunway, sizeof route.departureRunway, "RW%-.3s", ident);
  if (s.onGround)
    ProjectRhumbLineMagnetic(route.originRunway.lat, route.originRunway.lon, route.originRunway.runwayLength,
                             route.originRunway.runwayHeading, route.fromLat, route.fromLon);
  // The check works on the runway just written, so both runway fields must be set before it. A
  // full route refuses the choice before the page's own state changes.
  if (CheckSidAgainstRunway(m.getXmlFileInfoEntry, m.offsetPathDirty, route, m.Route(ROUTE_MOD_BACKUP), s,
                            choice.active() ? 1 : 0) == PROCEDURE_ROUTE_FULL)
    return choice.RefuseRouteFull();
  s.depRunwaySelected = 1;
  s.depPage = 1;
  FreeDepartureLists(m.pageLists);
  return EntryResult::Stay();
}

}  // namespace

EntryResult OnDeparturesKey(FmcModule& m, int32_t key) {
  const int32_t page = ListKeyPage(m, kSidKind, key);
  if (page == 0) return EntryResult::Stay();
  if (key <= 5) return OnProcedureColumnKey(m, kSidKind, key, page);
  // Key 7 on sub-page 2 gives runway (2 - 1) * 5 + (7 - 5) = 7.
  return ChooseRunway(m, m.fmcState.departuresRouteShown, (page - 1) * 5 + (key - 5));
}
