// The bytes the reader has just read and is parsing, under a lock that only the
// reader thread takes. Cleared after each read, so it never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

class CSerialBuffer {
 public:
  std::mutex& Lock() { return mu_; }
  // Callers hold Lock().
  void Append(const uint8_t* bytes, size_t count) { bytes_.append(reinterpret_cast<const char*>(bytes), count); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  size_t Size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  std::mutex mu_;
  std::string bytes_;
};
