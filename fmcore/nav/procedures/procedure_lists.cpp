/*
 * Builds, indexes and frees the doubly linked lists that procedures and runways are picked from,
 * and finds a route's arrival runway leg. The library lists turn a kind into an operation number
 * and leave the rest to QueryProcedureList. The combined arrivals list is put together here:
 * sorted runway nodes first, then the library's approaches joined in front. Nodes from both
 * sources are released with GlobalFree, so one call frees a joined list.
 */
#include "fmcore/nav/procedures/procedure_lists.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/airport_search.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "host/win/windows.h"

namespace {

template <typename Node>
Node* Rewind(Node* node) {
  while (node != nullptr && node->prev != nullptr) node = node->prev;
  return node;
}

template <typename Node>
Node* NthNode(Node* list, int32_t n) {
  // The cut to 16 bits comes before the range test: 65537 becomes 1 and gives the first entry,
  // 32768 becomes negative and gives null.
  const int16_t wanted = static_cast<int16_t>(n);
  if (list == nullptr || wanted < 1) return nullptr;
  Node* node = Rewind(list);
  for (int16_t i = 1; node != nullptr && i < wanted; ++i) node = node->next;
  return node;
}

template <typename Node>
void FreeNodes(Node* list) {
  if (list == nullptr) return;
  while (list->next != nullptr) list = list->next;
  while (list != nullptr) {
    // Read before the block is freed, because the link lies inside it.
    Node* prev = list->prev;
    GlobalFree(list);
    list = prev;
  }
}

ProcedureListNode* NewListNode(const char* name) {
  // GPTR zeroes the block, so prev, next and selected need no setting until the node is linked.
  auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
  if (node != nullptr) std::snprintf(node->name, sizeof node->name, "%s", name);
  return node;
}

}  // namespace

ProcedureListNode* ProcedureListItem(ProcedureListNode* list, int32_t n) { return NthNode(list, n); }

const char* RunwayListItem(RunwayListNode* list, int32_t n) {
  RunwayListNode* node = NthNode(list, n);
  return node != nullptr ? node->designator : nullptr;
}

void FreeProcedureList(ProcedureListNode* list) { FreeNodes(list); }
void FreeRunwayList(RunwayListNode* list) { FreeNodes(list); }

ProcedureListNode* GetProcedureList(GetXmlFileInfoProc proclib, const char* airport, int32_t kind, int32_t* count) {
  if (count != nullptr) *count = 0;
  if (kind < 1 || kind > 3) return nullptr;
  // Needs the three list operations to be consecutive: kinds 1, 2, 3 give 2, 3, 4.
  const int32_t op = PROCLIB_SIDS + (kind - 1);
  return QueryProcedureList(proclib, op, airport, nullptr, nullptr, count);
}

ProcedureListNode* GetTransitionList(GetXmlFileInfoProc proclib, const char* airport, const char* procedure, int32_t kind,
                                     int32_t* count) {
  if (count != nullptr) *count = 0;
  if (kind < 1 || kind > 3) return nullptr;
  const int32_t op = PROCLIB_SID_TRANSITIONS + (kind - 1);
  return QueryProcedureList(proclib, op, airport, procedure, nullptr, count);
}

// The returned node can lie mid-list: approaches are behind it through prev, runways ahead through
// next. The count takes in the heading, so 2 approaches and 3 runways give 6.
ProcedureListNode* GetRunwayApproachList(const NavDatabase& db, GetXmlFileInfoProc proclib, const char* airport, int32_t* count) {
  int32_t made = 0;
  ProcedureListNode* runways = NewListNode("RUNWAYS");
  if (runways == nullptr) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
  ++made;
  for (const AirportRunwayNode* n = FindAirportFrom(db, airport); n != nullptr;
       n = NextAirportRunway(db, airport, n)) {
    char designator[4];
    std::snprintf(designator, sizeof designator, "%.3s", n->record.runway);
    ProcedureListNode* node = NewListNode(designator);
    if (node == nullptr) break;
    // In front of the first runway entry that is not below it: equal names go first.
    ProcedureListNode* after = runways;
    while (after->next != nullptr && std::strcmp(after->next->name, node->name) < 0) after = after->next;
    // With 09 and 27 linked, 18 stops at after = 09 and goes between them. The new node takes over
    // after->next before that link is overwritten.
    node->prev = after;
    node->next = after->next;
    if (after->next != nullptr) after->next->prev = node;
    after->next = node;
    ++made;
  }
  if (ProclibAvailable(proclib)) {
    int32_t approaches = 0;
    ProcedureListNode* chain = QueryProcedureList(proclib, PROCLIB_APPROACHES, airport, nullptr, nullptr, &approaches);
    if (chain != nullptr) {
      ProcedureListNode* last = chain;
      last->selected = 1;
      while (last->next != nullptr) {
        last = last->next;
        last->selected = 1;
      }
      last->next = runways;
      runways->prev = last;
      made += approaches;
    }
  }
  if (count != nullptr) *count = made;
  return runways;
}

const RouteLeg* RouteRunwayIdent(const RouteRecord& route, char (&designator)[8]) {
  designator[0] = '\0';
  // Goes to the end first and then back through prev, so the first hit is the last runway leg.
  const RouteLeg* leg = FirstLeg(route.legs);
  while (leg != nullptr && leg->next != nullptr) leg = leg->next;
  for (; leg != nullptr; leg = leg->prev) {
    if (leg->discontinuity == 0 && leg->legKind == LEG_RUNWAY) {
      std::snprintf(designator, sizeof designator, "%.5s", leg->name + 2);
      return leg;
    }
  }
  return nullptr;
}
