// The simulator's magnetic variation grid (magdec.bgl): one value per whole
// degree, read at connect and interpolated for any position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr int MAG_VAR_ROWS = 181;     // latitudes -90..90
constexpr int MAG_VAR_COLUMNS = 360;  // longitudes -180..179
constexpr size_t MAG_DEC_HEADER_BYTES = 136;
constexpr double MAG_DEC_UNIT_DEG = 0.0055;
constexpr size_t MAG_DEC_FILE_BYTES = MAG_DEC_HEADER_BYTES + 2u * MAG_VAR_ROWS * MAG_VAR_COLUMNS;
// Where the simulator keeps the file, below its own folder.
inline constexpr const char* MAG_DEC_RELATIVE_PATH = "\\Scenery\\BASE\\Scenery\\magdec.bgl";

struct MagVarGrid {
  bool loaded = false;
  // Row r is latitude r - 90, column c longitude c - 180; degrees, east positive.
  std::vector<double> values;
  double At(int row, int column) const { return values[static_cast<size_t>(row) * MAG_VAR_COLUMNS + column]; }
};

// Byte offset of the value of whole-degree latitude lat and longitude lon in the file.
size_t MagDecOffset(int lat, int lon);

// Fills the grid from the file's bytes; false (grid not loaded) for a file too
// short to hold every value.
bool DecodeMagDec(std::span<const uint8_t> bytes, MagVarGrid& grid);

// Reads the simulator folder's grid file once into memory. False, with the grid
// not loaded, when the file is missing or short.
bool LoadMagVarGrid(MagVarGrid& grid);

// Bilinear variation at (lat, lon) in degrees; positions beyond the grid are
// clamped to its edges. 0 for a NaN position or a grid not loaded.
double LookupMagVar(const MagVarGrid& grid, double lat, double lon);
