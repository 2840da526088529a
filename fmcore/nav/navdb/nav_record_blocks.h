// Database records taken from blocks of memory, many records to one allocation,
// for the loader. A record taken here is linked like one from Grow; Shrink
// unlinks it (its memory is not a block of its own) and the blocks are freed
// with the database.
#pragma once

#include <cstddef>

#include "common/fmc/nav_database_records.h"

// Header of one block; the records follow it.
struct alignas(16) NavRecordBlock {
  NavRecordBlock* next;  // the database's previous block
};

// True for a record that is a global memory block of its own (made by Grow),
// false for one inside a block.
bool IsOwnBlockRecord(const void* record);

// Frees every block of the chain and empties it.
void FreeNavRecordBlocks(NavRecordBlock*& chain);

// Appends zeroed records after a list's last record, one block at a time (the
// blocks grow as the list does, each added to the database's chain). Take()
// returns the new last record, linked after the previous one, or null when
// memory runs out.
template <class Node>
class NavRecordBlocks {
 public:
  NavRecordBlocks(Node* last, NavRecordBlock*& chain) : last_(last), chain_(chain) {}
  Node* Take() {
    if (next_ == end_ && !NewBlock()) return nullptr;
    Node* node = next_++;
    node->prev = last_;
    if (last_) last_->next = node;
    last_ = node;
    return node;
  }

 private:
  bool NewBlock();

  Node* last_;
  NavRecordBlock*& chain_;
  Node* next_ = nullptr;
  Node* end_ = nullptr;
  size_t blockRecords_ = 64;
};

extern template class NavRecordBlocks<AirportRunwayNode>;
extern template class NavRecordBlocks<NavaidRecord>;
extern template class NavRecordBlocks<NavFixRecord>;
