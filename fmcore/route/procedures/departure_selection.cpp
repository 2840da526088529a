#include "fmcore/route/procedures/departure_selection.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/route/procedures/procedure_choice.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/procedure_splices.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/route/procedures/transition_splices.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The SID again, spliced in front with its runway part: false when the route
// would pass its limit (refused), true otherwise (*loaded: legs came back).
bool PutSid(FmcModule& m, ProcedureChoice& choice, const char* airport, bool* loaded) {
  RouteRecord& route = choice.route();
  char sid[sizeof route.sidName + 1];
  fixedtext::Copy(sid, route.sidName, sizeof route.sidName);
  RouteRecord work{};
  *loaded = LoadSidLegs(m.getXmlFileInfoEntry, work, airport, sid, 0) > 0;
  if (!*loaded) return true;
  const int32_t spliced = PrependSidLegs(work, route);
  ClearRoute(work);
  if (spliced == SPLICE_ROUTE_FULL) return false;
  return InsertSidRunwayLegs(m.getXmlFileInfoEntry, route) >= 0;
}

EntryResult ChooseSid(FmcModule& m, int32_t routeNumber, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (n > s.depLeftCount) return EntryResult::Stay();
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.sidList, n);
  if (entry == nullptr) return EntryResult::Stay();
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  choice.StartModification();
  RemoveSidLegs(route);
  fixedtext::Copy(route.sidName, entry->name, sizeof entry->name);
  char origin[8];
  fixedtext::Copy(origin, route.origin, 4);
  bool loaded = false;
  if (!PutSid(m, choice, origin, &loaded)) return choice.RefuseRouteFull();
  if (!loaded) return EntryResult::Stay();
  choice.FinishActiveRoute();
  RecomputeLegGeometry(route, m.offsetPathDirty);
  s.sidSelected = 1;
  s.depPage = 1;
  FreeDepartureLists(m.pageLists);
  return EntryResult::Stay();
}

EntryResult ChooseSidTransition(FmcModule& m, int32_t routeNumber, int32_t n) {
  FmcStateRecord& s = m.fmcState;
  if (n < 1 || n > s.depLeftCount || s.sidTransition[0] != '\0') return EntryResult::Stay();
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.sidTransitionList, n);
  if (entry == nullptr) return EntryResult::Stay();
  char name[sizeof entry->name + 1];
  fixedtext::Copy(name, entry->name, sizeof entry->name);
  ProcedureChoice choice(m, routeNumber);
  RouteRecord& route = choice.route();
  choice.StartModification();
  RemoveSidLegs(route);
  char airport[8];
  fixedtext::Copy(airport, s.depArrAirport, 4);
  bool loaded = false;
  if (!PutSid(m, choice, airport, &loaded)) return choice.RefuseRouteFull();
  if (!loaded) return EntryResult::Stay();
  char sid[sizeof route.sidName + 1];
  fixedtext::Copy(sid, route.sidName, sizeof route.sidName);
  RouteRecord work{};
  const int32_t legs = LoadTransitionLegs(m.getXmlFileInfoEntry, work, airport, sid, name, 0, TRANSITION_SID);
  fixedtext::Copy(s.sidTransition, name, sizeof s.sidTransition - 1);
  if (legs <= 0) return EntryResult::Stay();
  const int32_t spliced = SpliceSidTransition(work, route);
  ClearRoute(work);
  if (spliced == SPLICE_ROUTE_FULL) return choice.RefuseRouteFull();
  choice.FinishActiveRoute();
  RecomputeLegGeometry(route, m.offsetPathDirty);
  FreeDepartureLists(m.pageLists);
  return EntryResult::Stay();
}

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
  std::snprintf(route.departureRunway, sizeof route.departureRunway, "RW%-.3s", ident);
  if (s.onGround)
    ProjectRhumbLineMagnetic(route.originRunway.lat, route.originRunway.lon, route.originRunway.runwayLength,
                             route.originRunway.runwayHeading, route.fromLat, route.fromLon);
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
  FmcStateRecord& s = m.fmcState;
  const int32_t routeNumber = s.departuresRouteShown;
  if (routeNumber != 1 && routeNumber != 2) return EntryResult::Stay();
  if (key < 1 || key > 10) return EntryResult::Stay();
  LoadDeparturesPageLists(m);
  const int32_t page = s.depPage < 1 ? 1 : s.depPage;
  if (key <= 5) {
    if (s.sidSelected == 0) return ChooseSid(m, routeNumber, (page - 1) * 5 + key);
    if (key >= 2) return ChooseSidTransition(m, routeNumber, (page - 1) * 4 + (key - 1));
    return EntryResult::Stay();
  }
  return ChooseRunway(m, routeNumber, (page - 1) * 5 + (key - 5));
}
