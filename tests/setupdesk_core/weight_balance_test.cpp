#include <gtest/gtest.h>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/number_format.h"
#include "setupdesk/core/weight_balance.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::MakeTestState;

struct WorkedCase {
  int configuration;
  int32_t zfw;
  double gross;
  double fuelIndex;
  double mac;
  double trim;
  const char* label;
};

class WorkedExample : public ::testing::TestWithParam<WorkedCase> {};

// Unloaded aircraft with the configuration's preset fuel.
TEST_P(WorkedExample, GivesMacAndTrim) {
  const WorkedCase& c = GetParam();
  LoadState s = MakeTestState(264);
  SelectConfiguration(s, c.configuration);
  EXPECT_EQ(s.figures.zeroFuelWeight, c.zfw);
  EXPECT_DOUBLE_EQ(s.figures.grossWeight, c.gross);
  EXPECT_NEAR(FuelIndex(LbsToKg(s.proposedFuel)), c.fuelIndex, 1e-6);
  EXPECT_NEAR(s.macPercent, c.mac, 0.01);
  EXPECT_NEAR(s.takeoffTrim, c.trim, 0.001);
  EXPECT_EQ(MacTrimLabel(s.macPercent, s.takeoffTrim), c.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkedExample,
                         ::testing::Values(WorkedCase{0, 192000, 242000, -2.3, 22.714, 1.7896, "23% / 1.8"},
                                           WorkedCase{2, 197000, 322000, -2.1, 23.79, 3.518, "24% / 3.5"},
                                           WorkedCase{1, 196000, 271000, 7.1, 27.20, 1.507, "27% / 1.5"}),
                         [](const auto& info) { return "Configuration" + std::to_string(info.param.configuration); });

TEST(WeightBalance, SummaryTextCarriesLiteralEscapes) {
  LoadState s = MakeTestState(4);
  SelectConfiguration(s, 0);
  EXPECT_EQ(s.summaryText,
            "Boeing 767-300ER, configured empty\\n\\nDry Operating Weight -\\t192000 lb (87091 kg)"
            "\\nMax Allowable TO Weight -\\t412000 lb (186882 kg)"
            "\\nTotal Zero Fuel Weight -\\t192000 lb (87091 kg)"
            "\\nMax Allowable Fuel Weight -\\t161000 lb (73029 kg)");
}

struct ZfwCase {
  int32_t holdWeight;
  int32_t zfw;
  bool warning;
};

TEST(WeightBalance, ZeroFuelWeightWarnsFrom288000) {
  for (const ZfwCase& c : {ZfwCase{92000, 288000, true}, ZfwCase{91999, 287999, false}}) {
    LoadState s = MakeTestState(4);
    SelectConfiguration(s, 1);
    s.holds[0].weight = c.holdWeight;
    RecalculateLoad(s);
    EXPECT_EQ(s.figures.zeroFuelWeight, c.zfw);
    EXPECT_EQ(s.figures.zfwWarning, c.warning) << c.zfw;
  }
}

TEST(WeightBalance, GrossAndFuelWarnAtTheirLimits) {
  struct Case {
    int32_t fuel;
    bool warning;
  };
  for (const Case& c : {Case{50000, true}, Case{45000, false}}) {
    LoadState s = MakeTestState(4);
    s.maxGrossWeight = 300000;
    SelectConfiguration(s, 1);
    s.holds[0].weight = 54000;  // ZFW 250000
    s.fuelBar = c.fuel;
    UpdateFuelDisplay(s);
    RecalculateLoad(s);
    UpdateFuelDisplay(s);
    EXPECT_FLOAT_EQ(s.maxAllowableFuel, 50000);
    EXPECT_DOUBLE_EQ(s.figures.grossWeight, 250000.0 + c.fuel);
    EXPECT_EQ(s.figures.grossWarning, c.warning) << c.fuel;
    EXPECT_EQ(s.figures.fuelWarning, c.warning) << c.fuel;
  }
}

TEST(WeightBalance, MaxAllowableFuelIsClamped) {
  struct Case {
    int32_t maxGross;
    float expected;
  };
  for (const Case& c : {Case{150000, 0}, Case{196000, 0}, Case{357000, 161000}, Case{500000, 161000},
                        Case{300000, 104000}}) {
    LoadState s = MakeTestState(4);
    s.maxGrossWeight = c.maxGross;
    SelectConfiguration(s, 1);  // ZFW 196000
    EXPECT_FLOAT_EQ(s.maxAllowableFuel, c.expected) << c.maxGross;
  }
}

TEST(WeightBalance, FuelRowsAtTheTankBoundaries) {
  struct Case {
    float kg;
    double index;
  };
  for (const Case& c : {Case{-100, -1.7}, Case{0, -1.7}, Case{5999, -1.7}, Case{6000, -1.9},
                        Case{22679.85f, -2.3}, Case{36999, 10.2}, Case{37500, 10.35}, Case{38000, 10.5},
                        Case{72999, -14.2}, Case{73000, -15.2}, Case{250000, -15.2}}) {
    EXPECT_NEAR(FuelIndex(c.kg), c.index, 1e-6) << c.kg;
  }
}

// Trim lines at mac 20 (13 above the lines' reference of 7).
TEST(WeightBalance, TrimAtBreakpointsBetweenAndBeyond) {
  struct Case {
    double pounds;
    double trim;
  };
  const Case cases[] = {
      {150000, 3.6 - 13 * 0.165},  {200000, 3.6 - 13 * 0.165},
      {240000, 4.6 - 13 * 0.1813}, {280000, 5.5 - 13 * 0.1895},
      {320000, 6.9 - 13 * 0.2033}, {360000, 7.6 - 13 * 0.2066},
      {400000, 8.14 - 13 * 0.2146}, {410000, 8.3 - 13 * 0.22},
      {220000, ((3.6 - 13 * 0.165) + (4.6 - 13 * 0.1813)) / 2},
      {405000, ((8.14 - 13 * 0.2146) + (8.3 - 13 * 0.22)) / 2},
      {300000, ((5.5 - 13 * 0.1895) + (6.9 - 13 * 0.2033)) / 2},
      {450000, 8.3 - 13 * 0.22},   {600000, 8.3 - 13 * 0.22},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeTakeoffTrim(20, c.pounds / 2.2046), c.trim, 1e-4) << c.pounds;
  }
}

TEST(WeightBalance, ZonesCountOccupiedSeatsBySeatType) {
  LoadState s = MakeTestState(8, 100);
  SelectConfiguration(s, 2);
  s.seats[0].weight = 100;  // zone A
  s.seats[4].weight = 100;  // zone A
  s.seats[3].weight = 100;  // zone D
  s.seats[1].weight = -20;  // zone B, not occupied
  s.seats[5].seatType = 9;  // in no zone, still weighs
  s.seats[5].weight = 100;
  RecalculateLoad(s);
  EXPECT_EQ(s.figures.zoneCounts, (std::array<int16_t, 4>{2, 0, 0, 1}));
  EXPECT_EQ(s.figures.passengerTotal, 380);
}

// Base index 54, 22679.85 kg of fuel (row 17, -2.3), ZFW 90000 kg: one term at a time.
TEST(WeightBalance, IndexTermsOfZonesAndHolds) {
  struct Case {
    int16_t countA, countD;
    float hold1Kg;
    double mac;
  };
  for (const Case& c : {Case{0, 0, 0, 23.33}, Case{10, 0, 0, 21.50}, Case{0, 10, 0, 24.59},
                        Case{0, 0, 1000, 21.06}}) {
    LoadState s = MakeTestState(4);
    s.baseIndex = 54.0;
    ComputeMacAndTrim(s, c.countA, 0, 0, c.countD, c.hold1Kg, 0, 0, 0, 0, 22679.85f, 90000.0f);
    EXPECT_NEAR(s.macPercent, c.mac, 0.01) << c.countA << " " << c.countD << " " << c.hold1Kg;
  }
}

TEST(WeightBalance, PassengerSumGoesPastInt16) {
  LoadState s = MakeTestState(200);
  SelectConfiguration(s, 2);
  for (auto& seat : s.seats) seat.weight = 170;
  RecalculateLoad(s);
  EXPECT_EQ(s.figures.passengerTotal, 34000);
  EXPECT_EQ(s.figures.zeroFuelWeight, 197000 + 34000);
}

TEST(WeightBalance, NegativeCargoSumCountsAsNone) {
  LoadState s = MakeTestState(4);
  SelectConfiguration(s, 2);
  s.holds[0].weight = -5000;
  RecalculateLoad(s);
  EXPECT_EQ(s.cargoTotal, 0);
}

struct DistributeCase {
  int32_t total;
  std::array<int32_t, 5> weights;
  float fill0;
};

class Distribute : public ::testing::TestWithParam<DistributeCase> {};

TEST_P(Distribute, SpreadsByShareOrFills) {
  LoadState s = MakeTestState(4);
  DistributeCargo(s, GetParam().total);
  for (size_t h = 0; h < 5; ++h) EXPECT_EQ(s.holds[h].weight, GetParam().weights[h]) << h;
  EXPECT_NEAR(s.holds[0].fillPercent, GetParam().fill0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Distribute,
    ::testing::Values(DistributeCase{71692, {22798, 15916, 15414, 11973, 5592}, 22798.0f / 22804 * 100},
                      DistributeCase{71693, {22804, 15946, 15430, 11942, 5571}, 100},
                      DistributeCase{100000, {22804, 15946, 15430, 11942, 5571}, 100},
                      DistributeCase{10000, {3180, 2220, 2150, 1670, 780}, 3180.0f / 22804 * 100},
                      DistributeCase{0, {0, 0, 0, 0, 0}, 0},
                      DistributeCase{-500, {0, 0, 0, 0, 0}, 0}),
    [](const auto& info) {
      const int32_t t = info.param.total;
      return (t < 0 ? "Minus" : "Total") + std::to_string(t < 0 ? -t : t);
    });

TEST(WeightBalance, HoldWithoutCapacityShowsNoFill) {
  LoadState s = MakeTestState(4);
  s.holds[2].capacity = 0;
  DistributeCargo(s, 10000);
  EXPECT_EQ(s.holds[2].weight, 2150);
  EXPECT_FLOAT_EQ(s.holds[2].fillPercent, 0);
}

TEST(NumberFormat, LabelTexts) {
  EXPECT_EQ(WeightLabel(50000), "50000 lbs (22680 kgs)");
  EXPECT_EQ(WeightLabel(0), "0 lbs (0 kgs)");
  EXPECT_EQ(TwoDigits(5.4), "05");
  EXPECT_EQ(TwoDigits(123.6), "124");
  EXPECT_EQ(TwoDigits(-3.2), "-03");
  EXPECT_EQ(OneDecimal(1.7896), "1.8");
  EXPECT_EQ(OneDecimal(-1.46), "-1.5");
  EXPECT_EQ(OneDecimal(-0.04), "0.0");
  EXPECT_EQ(OneDecimal(12.0), "12.0");
}

}  // namespace
}  // namespace setupdesk
