/*
 * Loads the procedure and runway lists of the DEPARTURES and ARRIVALS pages once a visit, frees
 * them and counts their pages. The loaded flags in ProcedurePageLists let the load functions be
 * called repeatedly, and the free functions clear pointers and flags together so that the next
 * load starts again. The counts in FmcStateRecord follow what a column shows, first procedures or
 * runways and then transitions once a procedure is chosen. The page counts are worked out from
 * them, so they hold for the lists loaded last.
 */
#include "fmcore/route/procedures/dep_arr_page_lists.h"

#include <algorithm>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Rounds up: 7 items at 5 a page are 2 pages.
int32_t Pages(int32_t items, int32_t perPage) { return items <= 0 ? 0 : (items + perPage - 1) / perPage; }

// Two blank fields do not match, so a page without an airport picks up no choices of a route.
bool SameAirport(const char* a, const char* b) { return a[0] != '\0' && std::strncmp(a, b, 4) == 0; }

void Airport(const FmcStateRecord& s, char (&airport)[8]) { fixedtext::Copy(airport, s.depArrAirport, 4); }

// The route's procedure name as a terminated copy.
template <size_t N>
void Name(const char (&field)[N], char (&out)[32]) {
  fixedtext::Copy(out, field, N);
}

// A page of another airport works on no route: an empty one.
const RouteRecord kNoRoute{};
const RouteRecord& ShownOrNone(const RouteRecord* shown) { return shown != nullptr ? *shown : kNoRoute; }

// The transitions of the route's chosen procedure (its name field), once a
// visit: `count` takes how many, plus the rows the page counts beside them.
template <size_t N>
void LoadTransitions(FmcModule& m, const char* airport, const char (&field)[N], int32_t kind,
                     ProcedureListNode*& list, bool& loaded, int32_t& count, int32_t countedRows) {
  // The flag matters when the query finds no transitions: a null list alone would bring the query
  // back on each call.
  if (loaded || list != nullptr) return;
  char procedure[32];
  Name(field, procedure);
  if (m.proclibHandle != nullptr) RefreshXmlFileInfoEntry(m.proclibHandle, m.getXmlFileInfoEntry);
  list = GetTransitionList(m.getXmlFileInfoEntry, airport, procedure, kind, &count);
  // The query's count replaces the one held for the procedures, since the column now lists
  // transitions; 6 STAR transitions are stored as 7.
  count += countedRows;
  loaded = true;
}

}  // namespace

void FreeDepartureLists(ProcedurePageLists& l) {
  FreeRunwayList(l.departureRunwayList);
  FreeProcedureList(l.sidList);
  FreeProcedureList(l.sidTransitionList);
  // Pointers left set after the free would look like held lists to LoadDeparturesPageLists, which
  // fills in null ones.
  l.departureRunwayList = nullptr;
  l.sidList = l.sidTransitionList = nullptr;
  l.departureListsLoaded = l.sidTransitionsLoaded = false;
}

void FreeArrivalLists(ProcedurePageLists& l) {
  FreeProcedureList(l.starList);
  FreeProcedureList(l.approachList);
  FreeProcedureList(l.starTransitionList);
  FreeProcedureList(l.approachTransitionList);
  l.starList = l.approachList = l.starTransitionList = l.approachTransitionList = nullptr;
  l.arrivalListsLoaded = l.starTransitionsLoaded = l.approachTransitionsLoaded = false;
}

void EndDeparturesVisit(ProcedurePageLists& lists, FmcStateRecord& s) {
  FreeDepartureLists(lists);
  s.sidSelected = 0;
  s.depRunwaySelected = 0;
  std::memset(s.sidTransition, 0, sizeof s.sidTransition);
}

// Dropping the selections separates this from FreeArrivalLists, which ChooseApproachOrRunway calls
// to have the lists reloaded while keeping the choice just made.
void EndArrivalsVisit(ProcedurePageLists& lists, FmcStateRecord& s) {
  FreeArrivalLists(lists);
  s.starSelected = 0;
  s.approachSelection = 0;
  std::memset(s.starTransition, 0, sizeof s.starTransition);
  std::memset(s.approachTransition, 0, sizeof s.approachTransition);
}

// Null for a route number other than 1 or 2, such as the 3 of an airport typed in, so a caller
// must test the result or go through ShownOrNone.
RouteRecord* DeparturesRoute(RouteSlots& routes, const FmcStateRecord& s) {
  const int32_t shown = s.departuresRouteShown;
  return shown == 1 || shown == 2 ? &routes[shown == 1 ? ROUTE_RTE1 : ROUTE_RTE2] : nullptr;
}
const RouteRecord* DeparturesRoute(const RouteSlots& routes, const FmcStateRecord& s) {
  // The cast just shares the lookup; nothing is written and the result is const again.
  return DeparturesRoute(const_cast<RouteSlots&>(routes), s);
}

RouteRecord* ArrivalsRoute(RouteSlots& routes, const FmcStateRecord& s) {
  const int32_t shown = s.arrivalsRouteShown;
  return shown == 1 || shown == 2 ? &routes[shown == 1 ? ROUTE_RTE1 : ROUTE_RTE2] : nullptr;
}
const RouteRecord* ArrivalsRoute(const RouteSlots& routes, const FmcStateRecord& s) {
  return ArrivalsRoute(const_cast<RouteSlots&>(routes), s);
}

void LoadDeparturesPageLists(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  ProcedurePageLists& l = m.pageLists;
  const RouteRecord& route = ShownOrNone(DeparturesRoute(m.routes, s));
  char airport[8];
  Airport(s, airport);
  if (!l.departureListsLoaded) {
    if (l.departureRunwayList == nullptr) l.departureRunwayList = ListAirportRunways(m.navDb, airport, &s.depRunwayCount);
    if (l.sidList == nullptr) {
      s.depLeftCount = 0;
      // The route goes in only when the airport is its origin, so its choices are not matched
      // against another airport's lists.
      LoadDepartureLists(l, ProclibLinkOf(m), l.departureRunwayList,
                         SameAirport(airport, route.origin) ? route : kNoRoute, s);
    }
    l.departureListsLoaded = true;
  }
  if (s.sidSelected == 1)
    LoadTransitions(m, airport, route.sidName, 1, l.sidTransitionList, l.sidTransitionsLoaded, s.depLeftCount, 0);
}

// The arrival counts hold one row more than the transitions under a chosen
// STAR or approach.
void LoadArrivalsPageLists(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  ProcedurePageLists& l = m.pageLists;
  const RouteRecord& route = ShownOrNone(ArrivalsRoute(m.routes, s));
  char airport[8];
  Airport(s, airport);
  if (m.proclibHandle != nullptr) RefreshXmlFileInfoEntry(m.proclibHandle, m.getXmlFileInfoEntry);
  if (!l.arrivalListsLoaded) {
    ProcedureListNode* approaches = l.approachList;
    if (approaches == nullptr) approaches = GetRunwayApproachList(m.navDb, m.getXmlFileInfoEntry, airport, &s.arrRightCount);
    if (l.starList == nullptr) {
      s.arrLeftCount = 0;
      LoadArrivalLists(l, ProclibLinkOf(m), approaches, SameAirport(airport, route.destination) ? route : kNoRoute, s);
    } else {
      // With a STAR list already held, the approach list is stored directly and arrLeftCount
      // stays.
      l.approachList = approaches;
    }
    l.arrivalListsLoaded = true;
  }
  if (s.starSelected == 1)
    LoadTransitions(m, airport, route.starName, 2, l.starTransitionList, l.starTransitionsLoaded, s.arrLeftCount, 1);
  // This runs for a bare runway (2) as well, with the approach name that ChooseBareRunway cleared.
  if (s.approachSelection != 0)
    LoadTransitions(m, airport, route.approachName, 3, l.approachTransitionList, l.approachTransitionsLoaded,
                    s.arrRightCount, 1);
}

int32_t DeparturesPageCount(const FmcStateRecord& s) {
  // A chosen runway leaves no runway list to page through; on a page of neither route the list
  // keeps counting.
  const bool pinned = (s.departuresRouteShown == 1 || s.departuresRouteShown == 2) && s.depRunwaySelected == 1;
  const int32_t left = Pages(s.depLeftCount, s.sidSelected == 1 ? 4 : 5);
  const int32_t right = pinned ? 0 : Pages(s.depRunwayCount, 5);
  return std::max(left, right);
}

int32_t ArrivalsPageCount(const FmcStateRecord& s) {
  // Takes off the extra row that LoadArrivalsPageLists added: 7 - 1 = 6 transitions at 4 a page
  // give 2 pages.
  const int32_t left = s.starSelected == 1 ? Pages(s.arrLeftCount - 1, 4) : Pages(s.arrLeftCount, 5);
  const int32_t right = s.approachSelection == 1 ? Pages(s.arrRightCount - 1, 4) : Pages(s.arrRightCount, 5);
  return std::max(left, right);
}
