#include "setupdesk/core/weight_balance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/number_format.h"

namespace setupdesk {

namespace {

// Row r covers 5000 + 1000 r up to 5999 + 1000 r kg of fuel. Row 32 is not known;
// it takes the value halfway between its neighbours.
constexpr std::array<float, 69> kFuelIndexTable{
    -1.7f, -1.9f, -2.1f, -2.3f, -2.5f, -2.7f, -2.8f, -2.9f, -3.0f, -3.1f,
    -3.1f, -3.2f, -3.2f, -3.2f, -3.1f, -2.9f, -2.7f, -2.3f, -2.0f, -1.5f,
    -1.1f, -0.5f, 0.1f, 0.8f, 1.6f, 2.5f, 3.5f, 4.6f, 5.8f, 7.1f,
    8.5f, 10.2f, 10.35f, 10.5f, 9.9f, 9.2f, 8.6f, 7.8f, 7.1f, 6.4f,
    5.7f, 5.0f, 4.3f, 3.6f, 2.9f, 2.2f, 1.4f, 0.7f, 0.0f, -0.7f,
    -1.4f, -2.1f, -2.9f, -3.6f, -4.3f, -5.0f, -5.7f, -6.4f, -7.1f, -7.9f,
    -8.6f, -9.3f, -10.1f, -10.8f, -11.6f, -12.5f, -13.3f, -14.2f, -15.2f};

struct TrimLine {
  double weightLbs;
  double base;
  double slope;
  double At(double mac) const { return base - (mac - 7) * slope; }
};

constexpr std::array<TrimLine, 7> kTrimLines{{{200000, 3.6, 0.165},
                                              {240000, 4.6, 0.1813},
                                              {280000, 5.5, 0.1895},
                                              {320000, 6.9, 0.2033},
                                              {360000, 7.6, 0.2066},
                                              {400000, 8.14, 0.2146},
                                              {410000, 8.3, 0.22}}};

constexpr std::array<double, kZoneCount> kZoneCoefficients{-0.00474, -0.00261, 0.00063, 0.00325};
constexpr std::array<double, kHoldCount> kHoldCoefficients{-0.00447, -0.0026, 0.00182, 0.00343,
                                                           0.00459};

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void EnsureFiveHolds(LoadState& s) {
  if (s.holds.size() < static_cast<size_t>(kHoldCount)) s.holds.resize(kHoldCount);
}

// Seats 0..highestSeat that exist in the array.
size_t SeatCount(const LoadState& s) {
  return std::min(s.seats.size(), static_cast<size_t>(std::max<int16_t>(s.highestSeat, 0)) + 1);
}

std::string SummaryWeight(double pounds) {
  return WholeNumber(pounds) + " lb (" + WholeNumber(LbsToKg(static_cast<float>(pounds))) + " kg)";
}

}  // namespace

float LbsToKg(float pounds) { return pounds / 2.2046f; }
float KgToLbs(float kilograms) { return kilograms * 2.2046f; }

double FuelIndex(float fuelKg) {
  double diff = static_cast<double>(fuelKg) - 5000.0;
  int row = diff <= 0 ? 0 : static_cast<int>(std::min(std::trunc(diff / 1000.0), 68.0));
  return kFuelIndexTable[static_cast<size_t>(row)];
}

double ComputeTakeoffTrim(double mac, double towKg) {
  const double w = KgToLbs(static_cast<float>(towKg));
  if (w <= kTrimLines.front().weightLbs) return kTrimLines.front().At(mac);
  if (w > kTrimLines.back().weightLbs) return kTrimLines.back().At(mac);
  for (size_t i = 1; i < kTrimLines.size(); ++i) {
    const TrimLine& lo = kTrimLines[i - 1];
    const TrimLine& hi = kTrimLines[i];
    if (w <= hi.weightLbs) {
      const double lower = lo.At(mac);
      const double upper = hi.At(mac);
      return lower + (upper - lower) * (w - lo.weightLbs) / (hi.weightLbs - lo.weightLbs);
    }
  }
  return kTrimLines.back().At(mac);
}

void ComputeMacAndTrim(LoadState& s, int16_t countA, int16_t countB, int16_t countC, int16_t countD,
                       float hold1Kg, float hold2Kg, float hold3Kg, float hold4Kg, float hold5Kg,
                       float fuelKg, float zfwKg) {
  const std::array<int16_t, kZoneCount> counts{countA, countB, countC, countD};
  const std::array<float, kHoldCount> holdKg{hold1Kg, hold2Kg, hold3Kg, hold4Kg, hold5Kg};
  double index = 0;
  for (size_t z = 0; z < counts.size(); ++z) {
    const int16_t zoneKg = static_cast<int16_t>(counts[z] * kBalancePassengerKg);
    index += zoneKg * kZoneCoefficients[z];
  }
  for (size_t h = 0; h < holdKg.size(); ++h) index += holdKg[h] * kHoldCoefficients[h];
  index += s.baseIndex;
  index += FuelIndex(fuelKg);

  const float towKg = fuelKg + zfwKg;
  if (!(towKg > 0)) return;  // no weight: no balance; the last values stay
  s.macPercent = ((index - 55) * 136078 / towKg + 972.6 - 913.2) / (237.5 / 100);
  s.takeoffTrim = ComputeTakeoffTrim(s.macPercent, towKg);
}

float FillPercent(int32_t weight, int32_t capacity) {
  if (capacity == 0) return 0;
  return static_cast<float>(static_cast<double>(weight) / capacity * 100);
}

void DistributeCargo(LoadState& s, int32_t total) {
  EnsureFiveHolds(s);
  total = std::max(total, 0);
  for (int h = 0; h < kHoldCount; ++h) {
    CargoHold& hold = s.holds[static_cast<size_t>(h)];
    if (!HoldTakesCargo(s, h)) {  // no station line to carry it: the share stays behind
      hold.weight = 0;
      hold.fillPercent = 0;
    } else if (total < kFullCargo) {
      hold.weight = static_cast<int32_t>(std::nearbyint(total * kCargoShares[static_cast<size_t>(h)]));
      hold.fillPercent = FillPercent(hold.weight, hold.capacity);
    } else {
      hold.weight = kFullHoldWeights[static_cast<size_t>(h)];
      hold.fillPercent = 100;
    }
  }
}

void RecalculateLoad(LoadState& s) {
  EnsureFiveHolds(s);
  LoadFigures& f = s.figures;

  int64_t cargo = 0;
  for (int h = 0; h < kHoldCount; ++h) cargo += s.holds[static_cast<size_t>(h)].weight;
  s.cargoTotal = ClampToInt32(std::max<int64_t>(cargo, 0));

  int32_t passengers = 0;  // at most 300 x 32767: fits
  f.zoneCounts = {};
  for (size_t i = 0; i < SeatCount(s); ++i) {
    const SeatRecord& seat = s.seats[i];
    passengers += seat.weight;
    if (seat.weight >= 1 && seat.seatType >= 0 && seat.seatType < kZoneCount) {
      ++f.zoneCounts[static_cast<size_t>(seat.seatType)];
    }
  }
  f.passengerTotal = passengers;

  const int64_t zfw = int64_t{s.dryOperatingWeight} + s.cargoTotal + passengers;
  f.zeroFuelWeight = ClampToInt32(zfw);
  s.maxAllowableFuel = static_cast<float>(
      std::clamp<double>(static_cast<double>(s.maxGrossWeight) - static_cast<double>(zfw), 0,
                         kMaxAllowableFuelLimit));
  f.grossWeight = static_cast<double>(zfw) + s.proposedFuel;
  f.zfwWarning = zfw >= kZfwWarningLimit;
  f.grossWarning = f.grossWeight >= s.maxGrossWeight;

  ComputeMacAndTrim(s, f.zoneCounts[0], f.zoneCounts[1], f.zoneCounts[2], f.zoneCounts[3],
                    LbsToKg(static_cast<float>(s.holds[0].weight)),
                    LbsToKg(static_cast<float>(s.holds[1].weight)),
                    LbsToKg(static_cast<float>(s.holds[2].weight)),
                    LbsToKg(static_cast<float>(s.holds[3].weight)),
                    LbsToKg(static_cast<float>(s.holds[4].weight)), LbsToKg(s.proposedFuel),
                    LbsToKg(static_cast<float>(zfw)));

  s.summaryText = std::string("Boeing 767-300ER, ") +
                  std::string(ConfigurationFor(s.selectedConfiguration).summaryText) +
                  "\\n\\nDry Operating Weight -\\t" + SummaryWeight(s.dryOperatingWeight) +
                  "\\nMax Allowable TO Weight -\\t" + SummaryWeight(s.maxGrossWeight) +
                  "\\nTotal Zero Fuel Weight -\\t" + SummaryWeight(static_cast<double>(zfw)) +
                  "\\nMax Allowable Fuel Weight -\\t" + SummaryWeight(s.maxAllowableFuel);
}

void UpdateFuelDisplay(LoadState& s) {
  s.proposedFuel = static_cast<float>(s.fuelBar);
  s.figures.fuelWarning = s.proposedFuel >= s.maxAllowableFuel;
}

}  // namespace setupdesk
