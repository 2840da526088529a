#include "host/win/state.h"

#include <cstdlib>
#include <cstring>

namespace {

// Each block carries its size in front of the bytes handed out; 16 bytes keep
// the caller's bytes as aligned as malloc's.
struct alignas(16) BlockHeader {
  size_t bytes;
};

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
  void* raw = (flags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(BlockHeader) + bytes)
                                      : std::malloc(sizeof(BlockHeader) + bytes);
  if (!raw) return nullptr;
  auto* header = static_cast<BlockHeader*>(raw);
  header->bytes = bytes;
  HGLOBAL block = header + 1;
  auto& s = host::detail::State();
  std::lock_guard lock(s.mu);
  s.globalBlocks.insert(block);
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
  }
  std::free(HeaderOf(block));
  return nullptr;
}

void* GlobalLock(HGLOBAL block) { return IsLive(block) ? block : nullptr; }

BOOL GlobalUnlock(HGLOBAL block) {
  (void)block;
  return FALSE;  // fixed blocks have no lock count; Windows returns FALSE here
}

size_t GlobalSize(HGLOBAL block) { return IsLive(block) ? HeaderOf(block)->bytes : 0; }

}  // extern "C"
