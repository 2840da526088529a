// Fixed memory blocks of 2 MB and more, each in an anonymous mapping of its own,
// as the Windows heap hands its largest blocks to the virtual memory manager. The
// mapping starts on a huge-page boundary and is advised for transparent huge
// pages, so a block written once from start to end faults in a 2 MB page at a
// time instead of 512 small ones; where the kernel offers no huge pages the same
// mapping simply takes small pages. A freed mapping is kept for the next large
// block that fits it (as a heap keeps freed memory), so that a block freed and
// made again, as by a reload, costs no page faults and no zeroing by the kernel.
#pragma once

#include <cstddef>

namespace host::detail {

inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// The sanitizer build gives large blocks to malloc like any other, so that a
// read or write past the end of one (a navigation block, say) is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLargeBlocksMapped = false;
#else
inline constexpr bool kLargeBlocksMapped = true;
#endif

// A writable region of at least `bytes` that starts on a 2 MB boundary (its
// length in *mappedBytes), zeroed when `zeroed` is set; null when none can be
// mapped.
void* MapLargeBlock(size_t bytes, bool zeroed, size_t* mappedBytes);
// Keeps the region for reuse, or unmaps it when the kept ones are at their bound.
void UnmapLargeBlock(void* start, size_t mappedBytes);

}  // namespace host::detail
