/*
 * Copies an airport's runway designators into a new sorted linked list by inserting each one at
 * its place. The records come one at a time from FindAirportFrom and NextAirportRunway, in list
 * order. Each node is a separate global memory block that passes to the caller with the list.
 */
#include "fmcore/nav/procedures/airport_runway_list.h"

#include <cstdio>
#include <cstring>

#include "fmcore/nav/procedures/airport_search.h"
#include "host/win/windows.h"

RunwayListNode* ListAirportRunways(const NavDatabase& db, const char* icao, int32_t* count) {
  int32_t made = 0;
  RunwayListNode* head = nullptr;
  for (const AirportRunwayNode* n = FindAirportFrom(db, icao); n != nullptr;
       n = NextAirportRunway(db, icao, n)) {
    auto* node = static_cast<RunwayListNode*>(GlobalAlloc(GPTR, sizeof(RunwayListNode)));
    // When memory runs out, the shorter list is returned and count matches it.
    if (node == nullptr) break;
    std::snprintf(node->designator, sizeof node->designator, "%.3s", n->record.runway);
    // In front of the first node that sorts after it, so equal texts keep file order.
    RunwayListNode* after = nullptr;
    RunwayListNode* before = head;
    while (before != nullptr && std::strcmp(before->designator, node->designator) <= 0) {
      after = before;
      before = before->next;
    }
    node->prev = after;
    node->next = before;
    if (after != nullptr) after->next = node; else head = node;
    if (before != nullptr) before->prev = node;
    ++made;
  }
  if (count != nullptr) *count = made;
  return head;
}
