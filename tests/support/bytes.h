// Bytes as tests read and write them: little-endian fields of file and record
// images (as the codecs write them), images built field by field, and whole files.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace avtest {

inline uint16_t U16At(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint16_t>(b[off] | b[off + 1] << 8);
}
inline int16_t I16At(std::span<const uint8_t> b, size_t off) { return static_cast<int16_t>(U16At(b, off)); }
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

// An image built field by field, little-endian whatever the machine, for tests
// that write a file or record image independently of the codec under test.
class ByteWriter {
 public:
  ByteWriter& U8(uint8_t v) { return Le(v, 1); }
  ByteWriter& U16(uint16_t v) { return Le(v, 2); }
  ByteWriter& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
  ByteWriter& U32(uint32_t v) { return Le(v, 4); }
  ByteWriter& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  ByteWriter& F32(float v) { return Le(std::bit_cast<uint32_t>(v), 4); }
  ByteWriter& F64(double v) { return Le(std::bit_cast<uint64_t>(v), 8); }
  ByteWriter& Zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  // A fixed character field of n bytes: the text, cut to n, then zeros.
  ByteWriter& Text(std::string_view text, size_t n) {
    const size_t kept = text.size() < n ? text.size() : n;
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    return Zeros(n - kept);
  }
  ByteWriter& Append(std::span<const uint8_t> more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  operator std::vector<uint8_t>() const { return bytes_; }

 private:
  ByteWriter& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// The whole file as it is on disk; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a text, as the readers above and the decoders take them.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Replaces the file with exactly these bytes, making the folders on its way;
// false when it could not be written.
inline bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}
inline bool WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  return WriteFileBytes(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace avtest
