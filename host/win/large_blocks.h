// Fixed memory blocks of 2 MB and more, each in an anonymous mapping of its own,
// as the Windows heap hands its largest blocks to the virtual memory manager. The
// mapping starts on a huge-page boundary and is advised for transparent huge
// pages, so a block written once from start to end faults in a 2 MB page at a
// time instead of 512 small ones; where the kernel offers no huge pages the same
// mapping simply takes small pages. Fresh mappings read as zero.
#pragma once

#include <cstddef>

namespace host::detail {

inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// A zeroed, writable region of at least `bytes` that starts on a 2 MB boundary
// (its length, the page-rounded size, in *mappedBytes); null when none can be
// mapped.
void* MapLargeBlock(size_t bytes, size_t* mappedBytes);
void UnmapLargeBlock(void* start, size_t mappedBytes);

}  // namespace host::detail
