#include "fmcore/nav/navdb/nav_record_blocks.h"

#include <algorithm>

#include "host/win/windows.h"

namespace {
// A guess that falls short is topped up a little at a time, not a record at a time.
constexpr size_t kMinBlockRecords = 64;
// Beyond this a block would not fit the position bits of the ident index anyway.
constexpr size_t kMaxBlockRecords = size_t{1} << 24;
}  // namespace

bool IsOwnBlockRecord(const void* record) {
  return GlobalSize(const_cast<void*>(record)) != 0;
}

void FreeNavRecordBlocks(NavRecordBlock*& chain) {
  while (chain) {
    NavRecordBlock* next = chain->next;
    GlobalFree(chain);
    chain = next;
  }
}

template <class Node>
bool NavRecordBlocks<Node>::NewBlock(size_t recordsAhead) {
  static_assert(sizeof(NavRecordBlock) % alignof(Node) == 0);
  const size_t records = std::clamp(recordsAhead, kMinBlockRecords, kMaxBlockRecords);
  // Not zeroed: every record taken is filled whole by the loader, and the pages
  // of a fresh block are then written once, not twice. The unused rest of the
  // previous block stays unused; it goes with the block.
  auto* block = static_cast<NavRecordBlock*>(GlobalAlloc(GMEM_FIXED, sizeof(NavRecordBlock) + sizeof(Node) * records));
  if (!block) return false;
  block->next = chain_;
  chain_ = block;
  next_ = reinterpret_cast<Node*>(block + 1);
  end_ = next_ + records;
  return true;
}

template class NavRecordBlocks<AirportRunwayNode>;
template class NavRecordBlocks<NavaidRecord>;
template class NavRecordBlocks<NavFixRecord>;
