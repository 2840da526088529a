#include <gtest/gtest.h>

#include <numeric>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/weight_balance.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::MakeTestState;
using test::ScriptedRandom;

std::array<int32_t, 5> HoldWeights(const LoadState& s) {
  std::array<int32_t, 5> w{};
  for (size_t h = 0; h < 5; ++h) w[h] = s.holds[h].weight;
  return w;
}

int Occupied(const LoadState& s) {
  return static_cast<int>(std::count_if(s.seats.begin(), s.seats.end(), [](const SeatRecord& x) { return x.weight >= 1; }));
}

// "Long Haul Flight" with 200 seats of 170 lb passengers and 10000 lb of freight.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectConfiguration(s_, 2);
    DistributeCargo(s_, 10000);
    RecalculateLoad(s_);
  }
  LoadState s_ = MakeTestState(200);
  ScriptedRandom none_{{}};
};

TEST_F(Generator, FullPassengersAddTheirBaggageToTheFreight) {
  const auto freightOnly = HoldWeights(s_);
  ASSERT_TRUE(PressSmallButton(s_, "full", none_.Source()));
  EXPECT_EQ(s_.figures.passengerTotal, 34000);
  EXPECT_EQ(s_.baggageTotal, 6600);
  EXPECT_EQ(s_.cargoTotal, 16600);
  EXPECT_EQ(HoldWeights(s_), (std::array<int32_t, 5>{5279, 3685, 3569, 2772, 1295}));

  ASSERT_TRUE(PressSmallButton(s_, "empty", none_.Source()));
  EXPECT_EQ(Occupied(s_), 0);
  EXPECT_EQ(s_.baggageTotal, 0);
  EXPECT_EQ(HoldWeights(s_), freightOnly);
  EXPECT_EQ(none_.Used(), 0u);
}

TEST_F(Generator, CargoViewKeepsTheBaggageOrFillsTheHolds) {
  PressSmallButton(s_, "full", none_.Source());
  s_.diagramView = VIEW_CARGO;
  PressSmallButton(s_, "empty", none_.Source());
  EXPECT_EQ(s_.cargoTotal, 6600);
  EXPECT_EQ(Occupied(s_), 200);  // the cargo commands leave the passengers
  PressSmallButton(s_, "full", none_.Source());
  EXPECT_EQ(s_.cargoTotal, kFullCargo);
  EXPECT_EQ(s_.baggageTotal, 6600);
}

struct RandomCargoCase {
  double draw;
  int32_t baggage;
  int32_t cargoTotal;
};

TEST_F(Generator, RandomCargoTakesTenToNinetySevenPercent) {
  // 10 %: 7169.3 -> 7169 lb; 97 %: 69542.21 -> 69542 lb (sums of the rounded shares);
  // with 6600 lb of baggage on top of 97 % the holds are full.
  for (const RandomCargoCase& c : {RandomCargoCase{0.0, 0, 7169}, RandomCargoCase{0.999, 0, 69542},
                                   RandomCargoCase{0.999, 6600, kFullCargo}}) {
    s_.baggageTotal = c.baggage;
    s_.diagramView = VIEW_CARGO;
    ScriptedRandom rnd({c.draw});
    ASSERT_TRUE(PressSmallButton(s_, "random", rnd.Source()));
    EXPECT_EQ(rnd.Used(), 1u);
    EXPECT_EQ(s_.cargoTotal, c.cargoTotal) << c.draw << " " << c.baggage;
  }
}

TEST_F(Generator, RandomPassengersByScriptedDraws) {
  struct Case {
    double draw;
    int occupied;
  };
  // All draws 0: load factor 2, k 1, m 1: everyone. All 0.999: factor 16, k 16, m 10: nobody.
  for (const Case& c : {Case{0.0, 200}, Case{0.999, 0}}) {
    ScriptedRandom rnd(std::vector<double>(1 + 2 * 200, c.draw));
    ASSERT_TRUE(PressSmallButton(s_, "random", rnd.Source()));
    EXPECT_EQ(rnd.Used(), 401u);
    EXPECT_EQ(Occupied(s_), c.occupied);
    EXPECT_EQ(s_.baggageTotal, 33 * c.occupied);
    EXPECT_EQ(s_.cargoTotal, 10000 + 33 * c.occupied);
  }
}

TEST(GeneratorSeats, EachSeatDrawsKThenM) {
  LoadState s = MakeTestState(3);
  SelectConfiguration(s, 1);
  // Factor Int(0.4 * 15 + 2) = 8. Seat 0: k = Int(1 + 0.5 * 8) = 5, m = Int(0.45 * 10 + 1) = 5: in.
  // Seat 1: k = 5, m = Int(0.35 * 10 + 1) = 4: out. Seat 2: k = 1, m = 1: in.
  ScriptedRandom rnd({0.4, 0.5, 0.45, 0.5, 0.35, 0.0, 0.0});
  PressSmallButton(s, "random", rnd.Source());
  EXPECT_EQ(rnd.Used(), 7u);
  EXPECT_EQ(s.seats[0].weight, 170);
  EXPECT_EQ(s.seats[1].weight, 0);
  EXPECT_EQ(s.seats[2].weight, 170);
  EXPECT_EQ(s.baggageTotal, 58);  // 29 lb each in "Short Haul Flight"
}

TEST_F(Generator, FreightNeverGoesNegative) {
  PressSmallButton(s_, "full", none_.Source());
  // Drag every hold empty: the recorded baggage is now more than the holds hold.
  for (int h = 0; h < kHoldCount; ++h) ASSERT_TRUE(DragHold(s_, h, 71));
  ASSERT_EQ(s_.cargoTotal, 0);
  PressSmallButton(s_, "empty", none_.Source());
  for (int32_t w : HoldWeights(s_)) EXPECT_EQ(w, 0);
  EXPECT_EQ(s_.cargoTotal, 0);
}

TEST_F(Generator, FuelButtonsStopAtTheBarLimits) {
  struct Step {
    const char* button;
    bool acted;
    int32_t fuel;
    bool plus, minus;
  };
  s_.fuelBar = 155000;
  const Step steps[] = {{"plus", true, 160000, false, true},  {"plus", false, 160000, false, true},
                        {"minus", true, 155000, true, true},  {"minus", true, 150000, true, true}};
  for (const Step& st : steps) {
    EXPECT_EQ(PressSmallButton(s_, st.button, none_.Source()), st.acted) << st.button;
    EXPECT_EQ(s_.fuelBar, st.fuel);
    EXPECT_FLOAT_EQ(s_.proposedFuel, static_cast<float>(st.fuel));
    EXPECT_EQ(s_.fuelPlusEnabled, st.plus);
    EXPECT_EQ(s_.fuelMinusEnabled, st.minus);
  }
  s_.fuelBar = 15000;
  EXPECT_TRUE(PressSmallButton(s_, "minus", none_.Source()));
  EXPECT_EQ(s_.fuelBar, 10000);
  EXPECT_FALSE(s_.fuelMinusEnabled);
  EXPECT_FALSE(PressSmallButton(s_, "minus", none_.Source()));
  EXPECT_EQ(s_.fuelBar, 10000);
  // The bar never leaves its range, even from an odd value.
  s_.fuelBar = 12000;
  StepFuel(s_, -1);
  EXPECT_EQ(s_.fuelBar, kFuelBarMin);
}

TEST_F(Generator, EmptyConfigurationAndUnknownButtonsDoNothing) {
  EXPECT_FALSE(PressSmallButton(s_, "Full", none_.Source()));
  SelectConfiguration(s_, 0);
  for (const char* b : {"full", "random", "empty"}) EXPECT_FALSE(PressSmallButton(s_, b, none_.Source())) << b;
  EXPECT_EQ(Occupied(s_), 0);
  EXPECT_FALSE(DragHold(s_, 0, 0));
}

TEST_F(Generator, HoldDragFromEdgeToEdge) {
  struct Case {
    double y;
    int32_t weight;
    float fill;
  };
  for (const Case& c : {Case{-30, 22804, 100}, Case{0, 22804, 100}, Case{35.5, 11402, 50},
                        Case{71, 0, 0}, Case{90, 0, 0}}) {
    ASSERT_TRUE(DragHold(s_, 0, c.y));
    EXPECT_EQ(s_.holds[0].weight, c.weight) << c.y;
    EXPECT_NEAR(s_.holds[0].fillPercent, c.fill, 1e-4) << c.y;
  }
  EXPECT_FALSE(DragHold(s_, 5, 0));
  EXPECT_FALSE(DragHold(s_, -1, 0));
}

}  // namespace
}  // namespace setupdesk
