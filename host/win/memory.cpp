#include "host/win/state.h"

#include <cstdlib>
#include <cstring>

#include "host/win/block_memory.h"
#include "host/win/large_blocks.h"

namespace {

// Each block carries its size in front of the bytes handed out; 16 bytes keep
// the caller's bytes as aligned as malloc's.
struct alignas(16) BlockHeader {
  size_t bytes;
  size_t mappedBytes;  // a large block's own mapping; 0 for one from malloc
};
static_assert(sizeof(BlockHeader) == 16);

// A large block from a mapping of its own (zeroed by the kernel), any other from
// malloc; null when neither has the memory.
BlockHeader* AllocateBlock(size_t total, bool zeroed) {
  if (host::detail::kLargeBlocksMapped && total >= host::detail::kLargeBlockBytes) {
    size_t mapped = 0;
    if (void* map = host::detail::MapLargeBlock(total, zeroed, &mapped)) {
      auto* header = static_cast<BlockHeader*>(map);
      header->mappedBytes = mapped;
      return header;
    }
  }
  void* raw = zeroed ? std::calloc(1, total) : std::malloc(total);
  if (!raw) return nullptr;
  auto* header = static_cast<BlockHeader*>(raw);
  header->mappedBytes = 0;
  return header;
}

void ReleaseBlock(BlockHeader* header) {
  if (header->mappedBytes) host::detail::UnmapLargeBlock(header, header->mappedBytes);
  else std::free(header);
}

BlockHeader* HeaderOf(HGLOBAL block) { return static_cast<BlockHeader*>(block) - 1; }

bool IsLive(HGLOBAL block) {
  auto& s = host::detail::State();
  std::lock_guard lock(s.mu);
  return block && s.globalBlocks.count(block) != 0;
}

}  // namespace

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  if (bytes > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  BlockHeader* header = AllocateBlock(sizeof(BlockHeader) + bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!header) return nullptr;
  header->bytes = bytes;
  HGLOBAL block = header + 1;
  auto& s = host::detail::State();
  std::lock_guard lock(s.mu);
  s.globalBlocks.insert(block);
  s.mappedBlockBytes += header->mappedBytes;
  return block;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block) return nullptr;
  auto& s = host::detail::State();
  {
    std::lock_guard lock(s.mu);
    // A block that is not ours (or freed already) is handed back untouched.
    if (s.globalBlocks.erase(block) == 0) {
      host::detail::SetError(ERROR_INVALID_HANDLE);
      return block;
    }
    s.mappedBlockBytes -= HeaderOf(block)->mappedBytes;
  }
  ReleaseBlock(HeaderOf(block));
  return nullptr;
}

void* GlobalLock(HGLOBAL block) { return IsLive(block) ? block : nullptr; }

BOOL GlobalUnlock(HGLOBAL block) {
  (void)block;
  return FALSE;  // fixed blocks have no lock count; Windows returns FALSE here
}

size_t GlobalSize(HGLOBAL block) { return IsLive(block) ? HeaderOf(block)->bytes : 0; }

}  // extern "C"

size_t host::MappedBlockBytes() {
  auto& s = host::detail::State();
  std::lock_guard lock(s.mu);
  return s.mappedBlockBytes;
}
