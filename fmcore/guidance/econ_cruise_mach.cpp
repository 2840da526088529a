/*
 * Looks up a Mach by three nested linear interpolations: by weight inside a row, by cost index
 * between two rows, and by altitude between two bands. Inputs beyond the table's edges take the
 * edge value instead of extrapolating. The limited variant then caps the result at the operating
 * maximum for the same altitude.
 */
#include "fmcore/guidance/econ_cruise_mach.h"

#include <algorithm>

#include "common/perf/operating_limits.h"
#include "common/perf/speed_conversions.h"

namespace {

constexpr int kLastCostRow = kEconRowCount - 2;  // the row keyed 0
constexpr int kWeightRow = kEconRowCount;

float Key(const EconBand& band, int row) { return band.table[row][0]; }

// A row's Mach at a weight, between the two weight columns around it.
float RowMach(const EconBand& band, int row, float weight) {
  const float* weights = band.table[kWeightRow];
  const float* mach = band.table[row];
  // Column 0 holds the key, so weights run from index 1 to columns inclusive.
  const int last = band.columns;
  if (weight <= weights[1]) return mach[1];
  if (weight >= weights[last]) return mach[last];
  // The two returns above leave the weight strictly between the end columns, so j - 1 is at least
  // 1 and stays off the key column.
  int j = 2;
  while (j < last && weights[j] < weight) ++j;
  // With columns at 400 and 440, a weight of 410 gives w = 0.25.
  const float w = (weight - weights[j - 1]) / (weights[j] - weights[j - 1]);
  return mach[j - 1] + w * (mach[j] - mach[j - 1]);
}

}  // namespace

float EconBandMach(const EconBand& band, float grossWeightKlb, int32_t costIndex, int32_t longRange) {
  // Tested first, so the cost index has no effect in long-range cruise.
  if (longRange != 0) return RowMach(band, kEconRowCount - 1, grossWeightKlb);
  const float ci = static_cast<float>(costIndex);
  if (ci >= Key(band, 0)) return RowMach(band, 0, grossWeightKlb);
  if (costIndex <= 0) return RowMach(band, kLastCostRow, grossWeightKlb);
  int k = 1;
  while (k < kLastCostRow && Key(band, k) > ci) ++k;
  // Keys descend, so g grows as the cost index falls: between keys 200 and 100, an index of 175
  // gives 0.25, a quarter of the way to the lower-keyed row.
  const float g = (Key(band, k - 1) - ci) / (Key(band, k - 1) - Key(band, k));
  const float upper = RowMach(band, k - 1, grossWeightKlb);
  return upper + g * (RowMach(band, k, grossWeightKlb) - upper);
}

float EconCruiseMach(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt, int32_t longRange) {
  const EconBand& top = kEconBands[0];
  const EconBand& bottom = kEconBands[kEconBandCount - 1];
  if (altitudeFt >= top.altitudeFt) return EconBandMach(top, grossWeightKlb, costIndex, longRange);
  // An altitude equal to the bottom band's passes on, which guarantees that the search below stops
  // at the last band at the latest, there with a fraction of 0.
  if (altitudeFt < bottom.altitudeFt) return EconBandMach(bottom, grossWeightKlb, costIndex, longRange);
  // The band at or below the altitude, and the one above it.
  int low = 1;
  while (kEconBands[low].altitudeFt > altitudeFt) ++low;
  const EconBand& lowBand = kEconBands[low];
  const EconBand& highBand = kEconBands[low - 1];
  const float lowMach = EconBandMach(lowBand, grossWeightKlb, costIndex, longRange);
  const float highMach = EconBandMach(highBand, grossWeightKlb, costIndex, longRange);
  const double fraction = static_cast<double>(altitudeFt - lowBand.altitudeFt) /
                          static_cast<double>(highBand.altitudeFt - lowBand.altitudeFt);
  return static_cast<float>(lowMach + fraction * (highMach - lowMach));
}

float WithinOperatingMach(float mach, int32_t altitudeFt) {
  return std::min(mach, static_cast<float>(MaxOperatingMach(PressureRatio(altitudeFt))));
}

float EconCruiseMachWithinLimits(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt, int32_t longRange) {
  return WithinOperatingMach(EconCruiseMach(grossWeightKlb, costIndex, altitudeFt, longRange), altitudeFt);
}
