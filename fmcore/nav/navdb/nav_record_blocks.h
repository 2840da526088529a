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

// Appends records after a list's last record, one block at a time, each block
// added to the database's chain. Take(recordsAhead) returns the new last record,
// linked after the previous one (its data not yet written: the caller fills
// every byte of it), or null when memory runs out. recordsAhead, the caller's
// estimate of the records still to come counting this one (from the bytes of
// the file left to read), sizes a new block, so that a file whose lines are as
// long as estimated takes one block; a shorter guess takes more blocks.
template <class Node>
class NavRecordBlocks {
 public:
  NavRecordBlocks(Node* last, NavRecordBlock*& chain) : last_(last), chain_(chain) {}
  Node* Take(size_t recordsAhead) {
    if (next_ == end_ && !NewBlock(recordsAhead)) return nullptr;
    Node* node = next_++;
    node->next = nullptr;
    node->prev = last_;
    if (last_) last_->next = node;
    last_ = node;
    return node;
  }

 private:
  bool NewBlock(size_t recordsAhead);

  Node* last_;
  NavRecordBlock*& chain_;
  Node* next_ = nullptr;
  Node* end_ = nullptr;
};

extern template class NavRecordBlocks<AirportRunwayNode>;
extern template class NavRecordBlocks<NavaidRecord>;
extern template class NavRecordBlocks<NavFixRecord>;
