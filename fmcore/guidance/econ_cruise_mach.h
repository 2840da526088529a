// ECON cruise Mach by gross weight, cost index and altitude, from the fixed
// tables of 15 altitude bands (econ_cruise_bands.cpp).
#pragma once

#include <cstdint>

inline constexpr int kEconBandCount = 15;
inline constexpr int kEconRowCount = 12;    // cost index rows; the last is the long-range row
inline constexpr int kEconMaxColumns = 6;   // weight columns at most
inline constexpr float kLongRangeRowKey = -1.0f;

// One altitude band: rows of (cost index key, Mach per weight column), keyed in
// descending order with the long-range row last, then the weight row (its first
// element under the key column holds no weight; weights in 1000 lb, ascending).
struct EconBand {
  int32_t altitudeFt;
  int32_t columns;
  float table[kEconRowCount + 1][1 + kEconMaxColumns];
};

// The bands, highest first (43000 ft down to 5000 ft).
extern const EconBand kEconBands[kEconBandCount];

// One band's Mach at a weight (1000 lb) and cost index; longRange selects the
// long-range cruise row.
float EconBandMach(const EconBand& band, float grossWeightKlb, int32_t costIndex, int32_t longRange);

// ECON cruise Mach at a weight (1000 lb), cost index and altitude (ft);
// longRange (the performance record's long-range cruise flag) selects the
// long-range cruise Mach. A cost index of 999 and above (10000 when none was
// entered) takes the 999 row.
float EconCruiseMach(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt, int32_t longRange);

// A Mach held to the maximum operating speed and Mach at an altitude (ft).
float WithinOperatingMach(float mach, int32_t altitudeFt);
// The ECON cruise Mach the aircraft flies: the table's Mach held to the maximum
// operating speed and Mach at that altitude (the tables' fastest rows and
// their low-altitude band lie past them).
float EconCruiseMachWithinLimits(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt, int32_t longRange);
