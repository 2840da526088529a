/*
 * Adds and removes records at the tail of the doubly linked database lists, through one pair of
 * templates shared by the three record types. The caller must store the returned pointer as its
 * new list cursor, because shrinking may free the old one.
 */
#include "fmcore/nav/navdb/nav_list_nodes.h"

#include "fmcore/nav/navdb/nav_record_blocks.h"
#include "host/win/windows.h"

namespace {

template <class Node>
Node* Grow(Node* last, int n) {
  for (int i = 0; i < n; ++i) {
    // GPTR zeroes the block, so next is already null and ends the list.
    auto* node = static_cast<Node*>(GlobalAlloc(GPTR, sizeof(Node)));
    if (!node) break;
    node->prev = last;
    if (last) last->next = node;
    last = node;
  }
  return last;
}

template <class Node>
Node* Shrink(Node* last, int n) {
  for (int i = 0; i < n && last; ++i) {
    Node* prev = last->prev;
    if (prev) prev->next = nullptr;
    // A record the loader took from a block goes with the database's blocks.
    if (IsOwnBlockRecord(last)) GlobalFree(last);
    last = prev;
  }
  return last;
}

}  // namespace

AirportRunwayNode* GrowRunwayList(AirportRunwayNode* last, int n) { return Grow(last, n); }
NavaidRecord* GrowNavaidList(NavaidRecord* last, int n) { return Grow(last, n); }
NavFixRecord* GrowFixList(NavFixRecord* last, int n) { return Grow(last, n); }

AirportRunwayNode* ShrinkRunwayList(AirportRunwayNode* last, int n) { return Shrink(last, n); }
NavaidRecord* ShrinkNavaidList(NavaidRecord* last, int n) { return Shrink(last, n); }
NavFixRecord* ShrinkFixList(NavFixRecord* last, int n) { return Shrink(last, n); }
