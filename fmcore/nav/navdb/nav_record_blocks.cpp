#include "fmcore/nav/navdb/nav_record_blocks.h"

#include <algorithm>

#include "host/win/windows.h"

namespace {
constexpr size_t kMaxBlockRecords = 8192;
}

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
bool NavRecordBlocks<Node>::NewBlock() {
  static_assert(sizeof(NavRecordBlock) % alignof(Node) == 0);
  // The unused rest of the previous block stays unused; it goes with the block.
  auto* block = static_cast<NavRecordBlock*>(GlobalAlloc(GPTR, sizeof(NavRecordBlock) + sizeof(Node) * blockRecords_));
  if (!block) return false;
  block->next = chain_;
  chain_ = block;
  next_ = reinterpret_cast<Node*>(block + 1);
  end_ = next_ + blockRecords_;
  blockRecords_ = std::min(blockRecords_ * 2, kMaxBlockRecords);
  return true;
}

template class NavRecordBlocks<AirportRunwayNode>;
template class NavRecordBlocks<NavaidRecord>;
template class NavRecordBlocks<NavFixRecord>;
