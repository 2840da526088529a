/*
 * Turns the simulator's grid file into a table in memory and answers variation queries from it.
 * LoadMagVarGrid reads the bytes and passes them to DecodeMagDec, which reorders them by
 * MagDecOffset and sets loaded last. Until that has happened, LookupMagVar answers 0.
 */
#include "hsiview/geometry/mag_var_grid.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/win/windows.h"

// The file runs by longitude from 0 eastward and, within one longitude, from the south pole up.
// Longitude -1 is column 359, so (90, -1) gives 136 + 2 * (181 * 359 + 180) = 130454, the last
// value.
size_t MagDecOffset(int lat, int lon) {
  const int column = ((lon % 360) + 360) % 360;  // longitudes run eastward from Greenwich
  return MAG_DEC_HEADER_BYTES + 2u * (static_cast<size_t>(MAG_VAR_ROWS) * column + (lat + 90));
}

bool DecodeMagDec(std::span<const uint8_t> bytes, MagVarGrid& grid) {
  grid.loaded = false;
  if (bytes.size() < MAG_DEC_FILE_BYTES) return false;
  grid.values.assign(static_cast<size_t>(MAG_VAR_ROWS) * MAG_VAR_COLUMNS, 0.0);
  for (int lat = -90; lat <= 90; ++lat) {
    for (int lon = -180; lon <= 179; ++lon) {
      const size_t at = MagDecOffset(lat, lon);
      const auto raw = static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
      grid.values[static_cast<size_t>(lat + 90) * MAG_VAR_COLUMNS + (lon + 180)] = raw * MAG_DEC_UNIT_DEG;
    }
  }
  grid.loaded = true;
  return true;
}

bool LoadMagVarGrid(MagVarGrid& grid) {
  grid.loaded = false;
  char folder[260] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return false;
  const std::string path = std::string(folder) + MAG_DEC_RELATIVE_PATH;
  FILE* file = host_fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // The whole file in one read: the values sit within its first 130456 bytes.
  std::vector<uint8_t> bytes(MAG_DEC_FILE_BYTES);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  // Cut to what was read, so that the size test in DecodeMagDec turns down a short file.
  bytes.resize(got);
  return DecodeMagDec(bytes, grid);
}

double LookupMagVar(const MagVarGrid& grid, double lat, double lon) {
  if (!grid.loaded || std::isnan(lat) || std::isnan(lon)) return 0.0;
  double y = lat + 90.0;
  // Just under the last row: r becomes 179 and r + 1 stays within the table.
  if (y >= 180.0) y = 179.99999;
  else if (y < 0.0) y = 0.0;
  double x = lon + 180.0;
  if (x >= 360.0) x = 359.99999;
  else if (x < 0.0) x = 0.0;
  const int r = static_cast<int>(y);
  const int c = static_cast<int>(x);
  const double fy = y - r, fx = x - c;
  // East of longitude 179 comes -180 in column 0, so 179.5 mixes columns 359 and 0 evenly.
  const int c1 = c + 1 == MAG_VAR_COLUMNS ? 0 : c + 1;
  const double left = grid.At(r, c) + (grid.At(r + 1, c) - grid.At(r, c)) * fy;
  const double right = grid.At(r, c1) + (grid.At(r + 1, c1) - grid.At(r, c1)) * fy;
  return left + (right - left) * fx;
}
