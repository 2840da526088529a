// One field table per record drives both directions of its codec: a record's
// Fields(io, record) lists each field with its stored offset, and the io either
// writes the field into the image (FieldEncoder) or reads it back (FieldDecoder).
// Pointer words are written as 0 and read back as null; character arrays and
// reserved bytes travel as they stand.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/fmc/byte_cursor.h"

class FieldEncoder {
 public:
  explicit FieldEncoder(std::span<uint8_t> out) : w_(out) {}

  void U8(size_t off, const uint8_t& v) { w_.U8(off, v); }
  void I16(size_t off, const int16_t& v) { w_.I16(off, v); }
  void I32(size_t off, const int32_t& v) { w_.I32(off, v); }
  void U32(size_t off, const uint32_t& v) { w_.U32(off, v); }
  void F32(size_t off, const float& v) { w_.F32(off, v); }
  void F64(size_t off, const double& v) { w_.F64(off, v); }
  template <size_t N>
  void Chars(size_t off, const char (&v)[N]) { w_.Bytes(off, v, N); }
  template <size_t N>
  void Raw(size_t off, const uint8_t (&v)[N]) { w_.Bytes(off, v, N); }
  template <size_t N>
  void I32s(size_t off, const int32_t (&v)[N]) {
    for (size_t i = 0; i < N; ++i) w_.I32(off + 4 * i, v[i]);
  }
  template <size_t N>
  void F32s(size_t off, const float (&v)[N]) {
    for (size_t i = 0; i < N; ++i) w_.F32(off + 4 * i, v[i]);
  }
  template <size_t N>
  void F64s(size_t off, const double (&v)[N]) {
    for (size_t i = 0; i < N; ++i) w_.F64(off + 8 * i, v[i]);
  }
  // A 32-bit pointer or link word of the stored layout.
  template <class T>
  void Link(size_t off, const T&) { w_.U32(off, 0); }
  // An embedded record, through that record's own codec.
  template <class Rec>
  void Embedded(size_t off, size_t n, const Rec& rec,
                bool (*encode)(const Rec&, std::span<uint8_t>),
                bool (*)(std::span<const uint8_t>, Rec&)) {
    encode(rec, w_.Sub(off, n));
  }

 private:
  ByteWriter w_;
};

class FieldDecoder {
 public:
  explicit FieldDecoder(std::span<const uint8_t> in) : r_(in) {}

  void U8(size_t off, uint8_t& v) { v = r_.U8(off); }
  void I16(size_t off, int16_t& v) { v = r_.I16(off); }
  void I32(size_t off, int32_t& v) { v = r_.I32(off); }
  void U32(size_t off, uint32_t& v) { v = r_.U32(off); }
  void F32(size_t off, float& v) { v = r_.F32(off); }
  void F64(size_t off, double& v) { v = r_.F64(off); }
  template <size_t N>
  void Chars(size_t off, char (&v)[N]) { r_.Bytes(off, v, N); }
  template <size_t N>
  void Raw(size_t off, uint8_t (&v)[N]) { r_.Bytes(off, v, N); }
  template <size_t N>
  void I32s(size_t off, int32_t (&v)[N]) {
    for (size_t i = 0; i < N; ++i) v[i] = r_.I32(off + 4 * i);
  }
  template <size_t N>
  void F32s(size_t off, float (&v)[N]) {
    for (size_t i = 0; i < N; ++i) v[i] = r_.F32(off + 4 * i);
  }
  template <size_t N>
  void F64s(size_t off, double (&v)[N]) {
    for (size_t i = 0; i < N; ++i) v[i] = r_.F64(off + 8 * i);
  }
  template <class T>
  void Link(size_t, T& v) { v = T{}; }
  template <class Rec>
  void Embedded(size_t off, size_t n, Rec& rec, bool (*)(const Rec&, std::span<uint8_t>),
                bool (*decode)(std::span<const uint8_t>, Rec&)) {
    decode(r_.Sub(off, n), rec);
  }

 private:
  ByteReader r_;
};

// Encode: the first n bytes of out become the record's image (bytes no field covers
// stay 0); false, and out untouched, when out is shorter than n.
template <class Rec, class Fields>
bool EncodeFields(const Rec& rec, std::span<uint8_t> out, size_t n, Fields fields) {
  if (out.size() < n) return false;
  std::span<uint8_t> image = out.first(n);
  std::fill(image.begin(), image.end(), uint8_t{0});
  FieldEncoder io(image);
  fields(io, rec);
  return true;
}

// Decode: rec becomes the record held by the first n bytes of in; false, and rec
// untouched, when in is shorter than n.
template <class Rec, class Fields>
bool DecodeFields(std::span<const uint8_t> in, Rec& rec, size_t n, Fields fields) {
  if (in.size() < n) return false;
  Rec decoded{};
  FieldDecoder io(in.first(n));
  fields(io, decoded);
  rec = decoded;
  return true;
}
