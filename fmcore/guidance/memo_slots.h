// The slot a run memo (fuel flows, climb points) first looks in for a key of
// doubles' bit patterns: multiply-xorshift mixing, so that nearby values spread
// over the slots.
#pragma once

#include <bit>
#include <cstdint>

inline uint64_t MemoKeyBits(double x) { return std::bit_cast<uint64_t>(x); }

inline uint32_t FirstMemoSlot(uint64_t a, uint64_t b, uint64_t c, uint32_t slotMask) {
  uint64_t h = (a ^ (a >> 31)) * 0x9E3779B97F4A7C15ull;
  h = (h ^ b ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ c ^ (h >> 32)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h ^ (h >> 31)) & slotMask;
}
