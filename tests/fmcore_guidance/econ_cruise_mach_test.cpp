// ECON cruise Mach: lookups in the given 43000 ft band, the altitude, cost index
// and weight interpolation, and the anchors and shape of the invented bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fmcore/guidance/econ_cruise_mach.h"

namespace {

// Weight is in thousands of pounds, and a longRange of 1 takes the long-range row instead of a
// cost index row.
struct EconCase {
  float weight;
  int32_t costIndex;
  int32_t altitude;
  int32_t longRange;
  float mach;
};

class EconLookup : public ::testing::TestWithParam<EconCase> {};

TEST_P(EconLookup, Mach) {
  const EconCase& c = GetParam();
  // The expected figures have three decimals, so 1e-5 absorbs float rounding in the interpolation
  // but still fails on a value 0.001 away.
  EXPECT_NEAR(EconCruiseMach(c.weight, c.costIndex, c.altitude, c.longRange), c.mach, 1e-5);
}

// Worked example: at cost index 999 the 220 column gives 0.850 and the 240 column 0.838, so a
// weight of 230 gives 0.844.
INSTANTIATE_TEST_SUITE_P(
    TopBand, EconLookup,
    ::testing::Values(
        EconCase{220, 999, 43000, 0, 0.850f}, EconCase{240, 100, 43000, 0, 0.812f},
        EconCase{280, 0, 43000, 0, 0.768f},
        // Cost index 10000 (none entered) takes the 999 row; negative the 0 row.
        EconCase{240, 10000, 43000, 0, 0.838f}, EconCase{240, -5, 43000, 0, 0.776f},
        // The long-range row whatever the cost index.
        EconCase{240, 999, 43000, 1, 0.802f}, EconCase{280, 20, 43000, 1, 0.789f},
        // Between rows (90: halfway 100 and 80) and columns (230: halfway 220 and 240).
        EconCase{220, 90, 43000, 0, 0.814f}, EconCase{230, 999, 43000, 0, 0.844f},
        // Weights off the columns take the end columns; above the band the band.
        EconCase{200, 300, 45000, 0, 0.832f}, EconCase{300, 300, 43000, 0, 0.816f}));

// The expected values come from the function's own results at band altitudes, so the blending is
// checked without repeating table figures.
TEST(EconCruiseMach, AtABandAltitudeThatBandAndBetweenBandsLinear) {
  for (float weight : {220.0f, 255.0f, 300.0f}) {
    for (int32_t ci : {999, 150, 45, 0}) {
      const float at41 = EconCruiseMach(weight, ci, 41000, 0);
      const float at43 = EconCruiseMach(weight, ci, 43000, 0);
      // Bands run from the highest down, so index 1 is the 41000 ft band.
      EXPECT_NEAR(at41, EconBandMach(kEconBands[1], weight, ci, 0), 1e-6);
      EXPECT_NEAR(EconCruiseMach(weight, ci, 42000, 0), (at41 + at43) / 2, 1e-5);
      // A quarter of the way from 25000 to 20000 ft's 5000 ft band step.
      const float at20 = EconCruiseMach(weight, ci, 20000, 0);
      const float at25 = EconCruiseMach(weight, ci, 25000, 0);
      // 21250 is 1250 ft above 20000, and 1250 / 5000 = 0.25, so the 25000 ft band counts for a
      // quarter.
      EXPECT_NEAR(EconCruiseMach(weight, ci, 21250, 0), at20 + 0.25f * (at25 - at20), 1e-5);
      // Below the lowest band, the lowest band.
      EXPECT_EQ(EconCruiseMach(weight, ci, 3000, 0), EconCruiseMach(weight, ci, 5000, 0));
    }
  }
}

TEST(EconBands, AltitudesColumnsAndKeysAsTabled) {
  const int32_t altitudes[kEconBandCount] = {43000, 41000, 39000, 37000, 35000, 33000, 31000, 29000,
                                             28000, 27000, 25000, 20000, 15000, 10000, 5000};
  const int32_t columns[kEconBandCount] = {3, 4, 5, 5, 6, 6, 6, 4, 5, 5, 4, 4, 4, 4, 4};
  for (int b = 0; b < kEconBandCount; ++b) {
    const EconBand& band = kEconBands[b];
    EXPECT_EQ(band.altitudeFt, altitudes[b]);
    EXPECT_EQ(band.columns, columns[b]);
    // Column 0 of each row holds its key, -1 for the long-range row. The array is set up afresh
    // for each band, which keeps the 450 and 120 exceptions below to their own bands.
    float keys[kEconRowCount] = {999, 600, 300, 200, 150, 100, 80, 60, 40, 20, 0, -1};
    if (band.altitudeFt == 25000) keys[1] = 450;
    if (band.altitudeFt == 15000) keys[4] = 120;
    for (int r = 0; r < kEconRowCount; ++r) EXPECT_EQ(band.table[r][0], keys[r]) << band.altitudeFt;
    // Weights ascending.
    for (int j = 2; j <= band.columns; ++j) EXPECT_LT(band.table[kEconRowCount][j - 1], band.table[kEconRowCount][j]);
  }
}

TEST(EconBands, InventedBandsMeetTheKnownFigures) {
  float highest = 0, lowest = 1;
  for (const EconBand& band : kEconBands) {
    for (int r = 0; r < kEconRowCount; ++r) {
      // Starts at column 1 because column 0 holds the key: 999 would otherwise become the highest
      // Mach.
      for (int j = 1; j <= band.columns; ++j) {
        highest = std::max(highest, band.table[r][j]);
        lowest = std::min(lowest, band.table[r][j]);
      }
    }
  }
  EXPECT_FLOAT_EQ(highest, 0.870f);
  EXPECT_FLOAT_EQ(lowest, 0.369f);
  EXPECT_FLOAT_EQ(EconCruiseMach(220, 999, 35000, 0), 0.870f);
  EXPECT_FLOAT_EQ(EconCruiseMach(220, 999, 33000, 0), 0.870f);
  EXPECT_FLOAT_EQ(EconCruiseMach(200, 0, 5000, 0), 0.369f);

  // One constant Mach from cost index 999 down to 150 (200 at 15000 ft).
  const struct {
    int32_t altitude;
    float mach;
    // Index into the keys 999, 600, 300, 200, 150: row 4 is cost index 150, but 120 at 15000 ft,
    // so there the flat part ends at row 3.
    int lastFlatRow;
  } flat[] = {{20000, 0.763f, 4}, {15000, 0.697f, 3}, {10000, 0.638f, 4}, {5000, 0.584f, 4}};
  for (const auto& f : flat) {
    const EconBand& band = *std::find_if(std::begin(kEconBands), std::end(kEconBands),
                                          [&](const EconBand& b) { return b.altitudeFt == f.altitude; });
    for (int r = 0; r <= f.lastFlatRow; ++r) {
      for (int j = 1; j <= band.columns; ++j) EXPECT_FLOAT_EQ(band.table[r][j], f.mach) << f.altitude;
    }
    // The next row must be strictly slower, which fixes lastFlatRow as the exact end of the flat
    // part.
    for (int j = 1; j <= band.columns; ++j) EXPECT_LT(band.table[f.lastFlatRow + 1][j], f.mach) << f.altitude;
  }
}

TEST(EconBands, MachFallsWithCostIndexAndLongRangeLiesBetween60And80) {
  for (const EconBand& band : kEconBands) {
    for (int j = 1; j <= band.columns; ++j) {
      // Stops before the last row, whose -1 key is no part of the falling cost index order.
      for (int r = 1; r < kEconRowCount - 1; ++r) {
        EXPECT_LE(band.table[r][j], band.table[r - 1][j]) << band.altitudeFt << " row " << r;
      }
      if (band.altitudeFt == 43000) continue;  // the given band has its own row
      // Rows 6 and 7 are cost index 80 and 60, the upper and lower limits here.
      EXPECT_LE(band.table[kEconRowCount - 1][j], band.table[6][j]) << band.altitudeFt;
      EXPECT_GE(band.table[kEconRowCount - 1][j], band.table[7][j]) << band.altitudeFt;
    }
  }
}

// Compares interpolated Machs rather than table cells, since the bands differ in their weight
// columns and some keys. The sweep also covers cost indexes between rows and past 999; equal Machs
// pass.
TEST(EconBands, BelowFl290MachFallsWithAltitude) {
  const int32_t altitudes[] = {5000, 10000, 15000, 20000, 25000, 27000, 28000, 29000};
  for (float weight = 190.0f; weight <= 430.0f; weight += 10.0f) {
    for (int32_t ci = 0; ci <= 1000; ci += 5) {
      for (int32_t longRange : {0, 1}) {
        for (size_t a = 1; a < std::size(altitudes); ++a) {
          EXPECT_LE(EconCruiseMach(weight, ci, altitudes[a - 1], longRange),
                    EconCruiseMach(weight, ci, altitudes[a], longRange))
              << weight << " klb, ci " << ci << ", " << altitudes[a];
        }
      }
    }
  }
}

}  // namespace
