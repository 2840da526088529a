// Builds flight-model files byte by byte for the tests, independently of the codec:
// raw ids, any declared length, any payload.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/acsys/performance_model.h"
#include "tests/support/bytes.h"

// Payloads and files are built little-endian, field by field.
using AirBytes = avtest::ByteWriter;

class AirFileWriter {
 public:
  // A record whose declared length is its payload's size.
  AirFileWriter& Record(uint32_t id, const AirBytes& data) {
    return Record(id, static_cast<uint32_t>(data.size()), data);
  }
  // A record with any declared length (shorter or longer than the payload).
  AirFileWriter& Record(uint32_t id, uint32_t declaredLength, const AirBytes& data) {
    file_.U32(id).U32(declaredLength).Append(data.bytes());
    return *this;
  }
  AirFileWriter& Tail(const AirBytes& raw) {
    file_.Append(raw.bytes());
    return *this;
  }

  // Point list payload: count, then the pairs given.
  static AirBytes Points(int32_t count, std::initializer_list<std::pair<double, double>> pairs) {
    AirBytes b;
    b.I32(count);
    for (const auto& [x, y] : pairs) b.F64(x).F64(y);
    return b;
  }
  static AirBytes PointsRamp(int32_t count, int pairs) {
    AirBytes b;
    b.I32(count);
    for (int i = 0; i < pairs; ++i) b.F64(i).F64(10.0 * i);
    return b;
  }
  // Table payload: rows x cols doubles, element (r, c) = 100 r + c.
  static AirBytes Table(int32_t rows, int32_t cols) {
    AirBytes b;
    b.I32(rows).I32(cols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) b.F64(100.0 * r + c);
    return b;
  }

  const std::vector<uint8_t>& bytes() const { return file_.bytes(); }

  bool Save(const std::filesystem::path& path) const { return avtest::WriteFileBytes(path, file_.bytes()); }

 private:
  AirBytes file_;
};

// A model with every field zero, to read a file into.
inline PerformanceModel ZeroedModel() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  return m;
}
