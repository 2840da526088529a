#include "host/win/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace host::detail {

namespace {

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// Freed mappings kept for reuse: a few, and not much more memory than one
// navigation database of twice the world holds, so little stays held for nothing.
constexpr int kKeptMappings = 8;
constexpr size_t kKeptBytes = size_t{128} << 20;

struct KeptMappings {
  std::mutex mu;
  void* start[kKeptMappings] = {};
  size_t length[kKeptMappings] = {};
  size_t total = 0;
};

KeptMappings& Kept() {
  static KeptMappings kept;
  return kept;
}

// The smallest kept mapping of at least `length` and at most twice it, taken
// out of the kept ones; null when none fits.
void* TakeKept(size_t length, size_t* mappedBytes) {
  KeptMappings& k = Kept();
  std::lock_guard lock(k.mu);
  int best = -1;
  for (int i = 0; i < kKeptMappings; ++i) {
    if (!k.start[i] || k.length[i] < length || k.length[i] / 2 > length) continue;
    if (best < 0 || k.length[i] < k.length[best]) best = i;
  }
  if (best < 0) return nullptr;
  void* start = k.start[best];
  *mappedBytes = k.length[best];
  k.total -= k.length[best];
  k.start[best] = nullptr;
  k.length[best] = 0;
  return start;
}

bool Keep(void* start, size_t length) {
  KeptMappings& k = Kept();
  std::lock_guard lock(k.mu);
  if (k.total + length > kKeptBytes) return false;
  for (int i = 0; i < kKeptMappings; ++i) {
    if (k.start[i]) continue;
    k.start[i] = start;
    k.length[i] = length;
    k.total += length;
    return true;
  }
  return false;
}

void* MapFresh(size_t length) {
  // Mapped one huge page longer, then cut to start on the boundary.
  const size_t spare = length + kLargeBlockBytes;
  void* raw = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto rawAt = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t start = RoundUp(rawAt, kLargeBlockBytes);
  if (start > rawAt) munmap(raw, start - rawAt);
  const uintptr_t end = start + length;
  if (rawAt + spare > end) munmap(reinterpret_cast<void*>(end), rawAt + spare - end);
  // Advice only: refused (a kernel without transparent huge pages) the block
  // still works, on small pages.
  (void)madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

}  // namespace

void* MapLargeBlock(size_t bytes, bool zeroed, size_t* mappedBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (bytes > SIZE_MAX - 2 * kLargeBlockBytes) return nullptr;
  const size_t length = RoundUp(bytes, page);
  if (void* kept = TakeKept(length, mappedBytes)) {
    if (zeroed) std::memset(kept, 0, bytes);
    return kept;
  }
  void* fresh = MapFresh(length);  // fresh pages read as zero
  if (fresh) *mappedBytes = length;
  return fresh;
}

void UnmapLargeBlock(void* start, size_t mappedBytes) {
  if (!Keep(start, mappedBytes)) munmap(start, mappedBytes);
}

}  // namespace host::detail
