// Little-endian reads and writes at fixed offsets of a stored record image. The
// codecs use them field by field, so an image is the same whatever the host's byte
// order, padding or pointer size. Offsets come from the record tables; a write or
// read outside the image is a programming error and is dropped (reads give 0).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> out) : out_(out) {}

  void U8(size_t off, uint8_t v) { Put(off, v, 1); }
  void I16(size_t off, int16_t v) { Put(off, static_cast<uint16_t>(v), 2); }
  void U16(size_t off, uint16_t v) { Put(off, v, 2); }
  void I32(size_t off, int32_t v) { Put(off, static_cast<uint32_t>(v), 4); }
  void U32(size_t off, uint32_t v) { Put(off, v, 4); }
  void F32(size_t off, float v) { Put(off, std::bit_cast<uint32_t>(v), 4); }
  void F64(size_t off, double v) { Put(off, std::bit_cast<uint64_t>(v), 8); }
  void Bytes(size_t off, const void* src, size_t n) {
    if (Fits(off, n)) std::memcpy(out_.data() + off, src, n);
  }
  void Zero(size_t off, size_t n) {
    if (Fits(off, n)) std::memset(out_.data() + off, 0, n);
  }
  // The sub-image of an embedded record.
  std::span<uint8_t> Sub(size_t off, size_t n) const {
    return Fits(off, n) ? out_.subspan(off, n) : std::span<uint8_t>();
  }

 private:
  bool Fits(size_t off, size_t n) const { return off <= out_.size() && n <= out_.size() - off; }
  void Put(size_t off, uint64_t v, size_t n) {
    if (!Fits(off, n)) return;
    for (size_t i = 0; i < n; ++i) out_[off + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  std::span<uint8_t> out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

  uint8_t U8(size_t off) const { return static_cast<uint8_t>(Get(off, 1)); }
  int16_t I16(size_t off) const { return static_cast<int16_t>(Get(off, 2)); }
  uint16_t U16(size_t off) const { return static_cast<uint16_t>(Get(off, 2)); }
  int32_t I32(size_t off) const { return static_cast<int32_t>(Get(off, 4)); }
  uint32_t U32(size_t off) const { return static_cast<uint32_t>(Get(off, 4)); }
  float F32(size_t off) const { return std::bit_cast<float>(static_cast<uint32_t>(Get(off, 4))); }
  double F64(size_t off) const { return std::bit_cast<double>(Get(off, 8)); }
  void Bytes(size_t off, void* dst, size_t n) const {
    if (Fits(off, n)) std::memcpy(dst, in_.data() + off, n);
    else std::memset(dst, 0, n);
  }
  std::span<const uint8_t> Sub(size_t off, size_t n) const {
    return Fits(off, n) ? in_.subspan(off, n) : std::span<const uint8_t>();
  }

 private:
  bool Fits(size_t off, size_t n) const { return off <= in_.size() && n <= in_.size() - off; }
  uint64_t Get(size_t off, size_t n) const {
    if (!Fits(off, n)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(in_[off + i]) << (8 * i);
    return v;
  }

  std::span<const uint8_t> in_;
};
