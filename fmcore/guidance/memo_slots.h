// Where the memos of the route predictions look for an entry kept by the exact
// bit patterns of its arguments.
#pragma once

#include <bit>
#include <cstdint>

inline uint64_t MemoBits(double x) { return std::bit_cast<uint64_t>(x); }

// The first slot (below a power of two, `mask` = slots - 1) to look in for
// three bit patterns (multiply-xorshift mixing, so that nearby altitudes,
// speeds and weights spread over the slots).
inline uint32_t MemoFirstSlot(uint64_t a, uint64_t b, uint64_t c, uint32_t mask) {
  uint64_t h = (a ^ (a >> 31)) * 0x9E3779B97F4A7C15ull;
  h = (h ^ b ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ c ^ (h >> 32)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h ^ (h >> 31)) & mask;
}
