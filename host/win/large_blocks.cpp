#include "host/win/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace host::detail {

namespace {

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

void* MapLargeBlock(size_t bytes, size_t* mappedBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (bytes > SIZE_MAX - 2 * kLargeBlockBytes) return nullptr;
  const size_t length = RoundUp(bytes, page);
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
  *mappedBytes = length;
  return reinterpret_cast<void*>(start);
}

void UnmapLargeBlock(void* start, size_t mappedBytes) { munmap(start, mappedBytes); }

}  // namespace host::detail
