/*
 * Fills and frees the lists behind the departure and arrival pages, narrowing each side by what
 * the route already holds. At the route's own airport a chosen runway limits the procedures asked
 * for; without one, a chosen SID or STAR limits the runways or approaches instead. The caller
 * hands over a ready runway or approach list, which the page lists then own, and the counts in the
 * state record are kept in step with the nodes. Without a procedure library only that handed-over
 * list is set.
 */
#include "fmcore/route/procedures/page_lists.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/leg_editing/comma_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/windows.h"

namespace {

// Two empty codes do not match, so a route without an airport never narrows a page.
bool SameAirport(const char* a, const char* b) { return std::strncmp(a, b, 4) == 0 && a[0] != '\0'; }

// The guard allows the stored list to be passed in again; freeing it first would leave the
// variable pointing at released nodes.
void ReplaceList(ProcedureListNode*& variable, ProcedureListNode* list) {
  if (variable != list) FreeProcedureList(variable);
  variable = list;
}

// The nodes of a list whose runway the procedure serves (in the comma list
// `served`); each other one is unlinked and freed and takes one off `count`.
// Null, all freed, when the count is left at zero or below.
template <typename Node, typename RunwayOf, typename FreeList>
Node* KeepServed(Node* list, const char* served, int32_t& count, RunwayOf runwayOf, FreeList freeList) {
  // The list may be given by any of its nodes, so the walk starts from the head.
  Node* node = list;
  while (node != nullptr && node->prev != nullptr) node = node->prev;
  Node* kept = nullptr;
  while (node != nullptr) {
    // Read before the node may be freed below.
    Node* next = node->next;
    if (IsInCommaList(runwayOf(*node).c_str(), served)) {
      // Ends as the last surviving node, not the head; the other survivors are reached through
      // prev.
      kept = node;
    } else {
      if (node->prev != nullptr) node->prev->next = node->next;
      if (node->next != nullptr) node->next->prev = node->prev;
      GlobalFree(node);
      // With runways 09L, 09R and 27 and the first two served, 27 is freed and a count of 3
      // becomes 2.
      count -= 1;
    }
    node = next;
  }
  if (count <= 0) {
    freeList(kept);
    kept = nullptr;
  }
  return kept;
}

}  // namespace

// The load flags are cleared together with the pointers: a flag left set would mark a null list as
// loaded.
void FreeAllPageLists(ProcedurePageLists& l) {
  FreeRunwayList(l.departureRunwayList);
  for (ProcedureListNode** list : {&l.sidList, &l.sidTransitionList, &l.starList, &l.starTransitionList,
                                   &l.approachList, &l.approachTransitionList}) {
    FreeProcedureList(*list);
    *list = nullptr;
  }
  l.departureRunwayList = nullptr;
  l.departureListsLoaded = l.sidTransitionsLoaded = false;
  l.arrivalListsLoaded = l.starTransitionsLoaded = l.approachTransitionsLoaded = false;
}

ProclibLink ProclibLinkOf(FmcModule& m) { return ProclibLink{m.proclibHandle, m.getXmlFileInfoEntry}; }

// Takes ownership of `runwayList`, even when there is no library to query. A chosen runway takes
// precedence: it narrows the SIDs and the runway list stays whole, and only without one does the
// SID narrow the runways.
void LoadDepartureLists(ProcedurePageLists& lists, const ProclibLink& proclib, RunwayListNode* runwayList,
                        const RouteRecord& route, FmcStateRecord& state) {
  if (lists.departureRunwayList != runwayList) FreeRunwayList(lists.departureRunwayList);
  lists.departureRunwayList = runwayList;
  if (proclib.handle == nullptr) return;
  RefreshXmlFileInfoEntry(proclib.handle, proclib.entry);

  char airport[8];
  fixedtext::Copy(airport, state.depArrAirport, 4);
  char origin[8];
  fixedtext::Copy(origin, route.origin, 4);
  char sid[16];
  fixedtext::Copy(sid, route.sidName, sizeof route.sidName);
  // Skips the "RW" prefix that ChooseRunway writes, so "RW09L" is queried as "09L".
  char runway[8];
  fixedtext::Copy(runway, route.departureRunway + 2, 5);

  // The route says nothing about another airport, so its SIDs are listed without a runway filter.
  if (!SameAirport(airport, origin)) {
    ReplaceList(lists.sidList,
                QueryProcedureList(proclib.entry, PROCLIB_SIDS, airport, nullptr, nullptr, &state.depLeftCount));
    return;
  }
  if (route.departureRunway[0] != '\0') {
    ReplaceList(lists.sidList,
                QueryProcedureList(proclib.entry, PROCLIB_SIDS, airport, nullptr, runway, &state.depLeftCount));
    return;
  }
  ReplaceList(lists.sidList,
              QueryProcedureList(proclib.entry, PROCLIB_SIDS, airport, nullptr, nullptr, &state.depLeftCount));
  if (sid[0] == '\0') return;
  char served[PROCLIB_TEXT_BYTES];
  QueryRunwayText(proclib.entry, PROCLIB_SID_RUNWAYS, airport, sid, served);
  // "All" is a keyword and not a comma list; passed to KeepServed it would match no designator and
  // empty the list.
  if (std::strcmp(served, "All") == 0) return;
  // The handed-over node may be among those freed, so the stored pointer must be replaced by the
  // result, which is null when no runway is left.
  lists.departureRunwayList =
      KeepServed(runwayList, served, state.depRunwayCount,
                 [](const RunwayListNode& n) { return std::string(n.designator); }, FreeRunwayList);
}

// Mirrors LoadDepartureLists, with approaches in the place of runways: it owns `approachList` from
// the first line, and a known runway narrows the STARs before a STAR can narrow the approaches.
void LoadArrivalLists(ProcedurePageLists& lists, const ProclibLink& proclib, ProcedureListNode* approachList,
                      const RouteRecord& route, FmcStateRecord& state) {
  ReplaceList(lists.approachList, approachList);
  if (proclib.handle == nullptr) return;
  RefreshXmlFileInfoEntry(proclib.handle, proclib.entry);

  char airport[8];
  fixedtext::Copy(airport, state.depArrAirport, 4);
  char destination[8];
  fixedtext::Copy(destination, route.destination, 4);
  char star[16];
  fixedtext::Copy(star, route.starName, sizeof route.starName);
  const bool isDestination = SameAirport(airport, destination);

  // Stays empty for an airport that is not the destination, which leads to the unfiltered STAR
  // query below.
  char runway[8] = "";
  if (isDestination) RouteRunwayIdent(route, runway);
  if (runway[0] != '\0') {
    ReplaceList(lists.starList,
                QueryProcedureList(proclib.entry, PROCLIB_STARS, airport, nullptr, runway, &state.arrLeftCount));
    return;
  }
  ReplaceList(lists.starList,
              QueryProcedureList(proclib.entry, PROCLIB_STARS, airport, nullptr, nullptr, &state.arrLeftCount));
  if (!isDestination || star[0] == '\0') return;
  char served[PROCLIB_TEXT_BYTES];
  QueryRunwayText(proclib.entry, PROCLIB_STAR_RUNWAYS, airport, star, served);
  if (std::strcmp(served, "All") == 0) return;
  // Approaches are matched by the runway they lead to, which ApproachEntryRunway may have to look
  // up for each entry.
  lists.approachList = KeepServed(
      approachList, served, state.arrRightCount,
      [&](const ProcedureListNode& n) {
        char designator[8];
        ApproachEntryRunway(proclib.entry, &n, route, designator);
        return std::string(designator);
      },
      FreeProcedureList);
}

// Gives the runway of an approach list entry. It looks the approach up at the route's destination,
// so the entry must come from that airport's list; LoadArrivalLists calls it only then. A null
// entry leaves `designator` as it was.
void ApproachEntryRunway(GetXmlFileInfoProc proclib, const ProcedureListNode* entry, const RouteRecord& route, char (&designator)[8]) {
  if (entry == nullptr) return;
  designator[0] = '\0';
  // Here the entry's name is itself taken as the runway, without a query.
  if (entry->selected == 0) {
    fixedtext::Copy(designator, entry->name, sizeof entry->name);
    return;
  }
  // Otherwise the runway is read from the approach's legs, loaded into a scratch route that is
  // cleared afterwards to release them.
  RouteRecord work{};
  char name[16];
  fixedtext::Copy(name, entry->name, sizeof entry->name);
  char destination[8];
  fixedtext::Copy(destination, route.destination, 4);
  QueryProcedureLegs(proclib, PROCLIB_APPROACH_LEGS, work, destination, name, nullptr);
  RouteRunwayIdent(work, designator);
  ClearRoute(work);
}
