// Where the flight-model reader takes its bytes from: an open file or a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace acsys {

class AirByteSource {
 public:
  virtual ~AirByteSource() = default;
  // Copies up to n bytes from the current position; returns how many came.
  virtual size_t Read(void* dst, size_t n) = 0;
  // Moves to an absolute position; a position past the end leaves nothing to read.
  virtual void SeekTo(uint64_t position) = 0;
  virtual uint64_t Position() const = 0;
};

class MemoryAirSource final : public AirByteSource {
 public:
  explicit MemoryAirSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // The source only views the bytes: a temporary buffer would be gone before reading.
  explicit MemoryAirSource(std::vector<uint8_t>&&) = delete;
  size_t Read(void* dst, size_t n) override;
  void SeekTo(uint64_t position) override { position_ = position; }
  uint64_t Position() const override { return position_; }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t position_ = 0;
};

// Reads an open FILE; the caller keeps ownership.
class FileAirSource final : public AirByteSource {
 public:
  explicit FileAirSource(FILE* file) : file_(file) {}
  size_t Read(void* dst, size_t n) override;
  void SeekTo(uint64_t position) override;
  uint64_t Position() const override { return position_; }

 private:
  FILE* file_;
  uint64_t position_ = 0;
  bool pastEnd_ = false;
};

}  // namespace acsys
