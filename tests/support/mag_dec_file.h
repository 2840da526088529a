// A variation grid file in the simulator's layout, made by a test: a 136-byte
// header, then little-endian int16 values in units of 0.0055 degree, longitude
// by longitude (file longitude k = 0..359 eastward from Greenwich), 181
// latitudes each, south first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace avtest {

inline std::vector<uint8_t> MakeMagDecFile(int16_t (*value)(int lat, int k)) {
  std::vector<uint8_t> bytes(136 + 2 * 181 * 360, 0);
  for (int k = 0; k < 360; ++k)
    for (int lat = -90; lat <= 90; ++lat) {
      const auto v = static_cast<uint16_t>(value(lat, k));
      const size_t at = 136 + 2 * (181 * static_cast<size_t>(k) + static_cast<size_t>(lat + 90));
      bytes[at] = static_cast<uint8_t>(v & 0xff);
      bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
  return bytes;
}

}  // namespace avtest
