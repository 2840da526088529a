// Weight and balance: the recalculation of all weights with their warnings, the
// takeoff %MAC by the index method, the takeoff trim and the cargo distribution.
#pragma once

#include <array>
#include <cstdint>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

inline constexpr int32_t kFullCargo = 71693;
inline constexpr std::array<int32_t, kHoldCount> kFullHoldWeights{22804, 15946, 15430, 11942, 5571};
inline constexpr std::array<double, kHoldCount> kCargoShares{0.318, 0.222, 0.215, 0.167, 0.078};
inline constexpr float kMaxAllowableFuelLimit = 161000;
inline constexpr int32_t kZfwWarningLimit = 288000;
// The balance counts every occupied seat as this many kilograms.
inline constexpr int16_t kBalancePassengerKg = 76;

float LbsToKg(float pounds);
float KgToLbs(float kilograms);

// Balance index of the fuel, from the 69-row table (1000 kg rows from 5000 kg).
double FuelIndex(float fuelKg);
double ComputeTakeoffTrim(double mac, double towKg);
// Sets macPercent and takeoffTrim; a takeoff weight of 0 or less leaves both.
void ComputeMacAndTrim(LoadState& s, int16_t countA, int16_t countB, int16_t countC, int16_t countD,
                       float hold1Kg, float hold2Kg, float hold3Kg, float hold4Kg, float hold5Kg,
                       float fuelKg, float zfwKg);

// Spreads a cargo total over the five holds by the fixed shares, or fills them
// from kFullCargo on. A negative total counts as none; a hold that takes no cargo
// (HoldTakesCargo) gets none. Does not recalculate.
void DistributeCargo(LoadState& s, int32_t total);
// fillPercent of a hold for its weight; a hold without capacity shows 0 %.
float FillPercent(int32_t weight, int32_t capacity);

// Recomputes cargoTotal, maxAllowableFuel, the zone counts, the warnings, %MAC,
// trim and summaryText. The window redraws its diagram itself before calling it.
void RecalculateLoad(LoadState& s);
// proposedFuel := the fuel bar; refreshes the fuel warning.
void UpdateFuelDisplay(LoadState& s);

}  // namespace setupdesk
