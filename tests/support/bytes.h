// Little-endian reads of file and record images, as the codecs write them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace avtest {

inline uint16_t U16At(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint16_t>(b[off] | b[off + 1] << 8);
}
inline uint32_t U32At(std::span<const uint8_t> b, size_t off) {
  return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<uint32_t>(b[off + 3]) << 24;
}
inline int32_t I32At(std::span<const uint8_t> b, size_t off) { return static_cast<int32_t>(U32At(b, off)); }
inline float F32At(std::span<const uint8_t> b, size_t off) { return std::bit_cast<float>(U32At(b, off)); }
inline double F64At(std::span<const uint8_t> b, size_t off) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | b[off + i];
  return std::bit_cast<double>(v);
}

}  // namespace avtest
