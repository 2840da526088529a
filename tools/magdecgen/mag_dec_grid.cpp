/*
 * Builds a magnetic variation grid in memory: a 136-byte header, then for each of 360 longitudes
 * 181 latitudes from south to north, as signed 16-bit steps of 0.0055 degrees, low byte first.
 */
#include "tools/magdecgen/mag_dec_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"

std::vector<uint8_t> MakeModelMagDecFile() {
  constexpr size_t kHeader = 136;
  constexpr double kUnit = 0.0055;
  constexpr double kRad = geo::kMagneticModelAngles.RadiansPerDegree();
  std::vector<uint8_t> bytes(kHeader + 2u * 181 * 360, 0);
  // The header's content is not read; it says what the file is.
  const char note[] = "Sample magnetic variation grid, invented for the sample world: IGRF 2000 at 2007-06-30.";
  std::memcpy(bytes.data(), note, std::min(sizeof note, kHeader));
  GeomagneticWorkspace work;
  const int day = JulianDay(7, 6, 30);
  for (int k = 0; k < 360; ++k) {
    // Columns run east from 0: k = 180 is -180 and k = 359 is -1.
    const int lon = k < 180 ? k : k - 360;
    for (int lat = -90; lat <= 90; ++lat) {
      // The model is undefined exactly at the poles: take it just beside them.
      const double modelLat = std::clamp(static_cast<double>(lat), -89.99, 89.99);
      const double deg = MagneticVariation(work, modelLat * kRad, lon * kRad, 0.0, day, IGRF_2000, nullptr) / kRad;
      // 10 degrees gives 1818 steps, stored as 1A 07. A result that is not finite becomes 0.
      const double units = std::isfinite(deg) ? std::round(deg / kUnit) : 0.0;
      const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(units, -32768.0, 32767.0)));
      // Latitude 0 at longitude 0 lies at 136 + 2 * 90 = 316.
      const size_t at = kHeader + 2u * (181u * static_cast<size_t>(k) + static_cast<size_t>(lat + 90));
      bytes[at] = static_cast<uint8_t>(v & 0xff);
      bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
  }
  return bytes;
}
