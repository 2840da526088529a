/*
 * Follows the prev links from a given record back to the head of its list, since the lists are
 * held by their last record.
 */
#include "fmcore/nav/navdb/nav_database.h"

namespace {

template <class Node>
Node* Rewind(Node* node) {
  if (!node) return nullptr;
  while (node->prev) node = node->prev;
  return node;
}

}  // namespace

AirportRunwayNode* FirstRunwayNode(AirportRunwayNode* list) { return Rewind(list); }
NavaidRecord* FirstNavaid(NavaidRecord* list) { return Rewind(list); }
NavFixRecord* FirstNavFix(NavFixRecord* list) { return Rewind(list); }
