// Forecast winds and ALT/OAT values follow their entries when legs go.
#include <gtest/gtest.h>

#include "common/fmc/fmc_constants.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_wind_propagation.h"
#include "procs_fixture.h"

namespace {

class LegWindTest : public ::testing::Test {
 protected:
  // Starts every leg without wind or temperature: the slots hold the none values and are marked as
  // copies, so only Enter makes an entry. Slot 0 has the altitude 20000 on all legs, which gives
  // an entered wind a slot of the same altitude everywhere.
  void SetUp() override {
    procstest::MakeRoute(route_, {"A", "B", "C", "D", "E"});
    for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) {
      for (LegWind& w : l->winds) w = {WIND_ALTITUDE_NONE, WIND_SPEED_NONE, 0, TEMPERATURE_NONE, 1};
      l->winds[0].altitude = 20000;
      l->temperature = l->temperatureAltitude = TEMPERATURE_NONE;
    }
  }
  void TearDown() override { ClearRoute(route_); }
  RouteLeg& Leg(int n) { return *FindLeg(route_.legs, static_cast<int16_t>(n)); }
  // An entry is a slot with propagated at 0 that is also counted in enteredWindCount. Both change
  // together here, and a second call for the same leg would count it twice.
  void Enter(int n, int speed, int direction) {
    Leg(n).winds[0].speed = speed;
    Leg(n).winds[0].direction = direction;
    Leg(n).winds[0].propagated = 0;
    Leg(n).enteredWindCount += 1;
  }
  std::vector<int> Speeds() {
    std::vector<int> s;
    for (const RouteLeg* l : procstest::Legs(route_)) s.push_back(l->winds[0].speed);
    return s;
  }
  RouteRecord route_{};
};

TEST_F(LegWindTest, OneCallFillsOnlyTheSlotsBeforeTheFirstEntry) {
  Enter(3, 40, 270);
  // The first call fills legs 1 and 2 from the entry at leg 3 and leaves those behind it at -1;
  // the next call fills legs 4 and 5. Tests whose first entry is not on leg 1 therefore call it
  // twice.
  PropagateLegWind(route_, 0);
  EXPECT_EQ(Speeds(), (std::vector<int>{40, 40, 40, -1, -1}));
  PropagateLegWind(route_, 0);
  EXPECT_EQ(Speeds(), (std::vector<int>{40, 40, 40, 40, 40}));
}

TEST_F(LegWindTest, DeletingAnEntryRefillsItsCopiesFromTheEntryBefore) {
  Enter(1, 20, 180);
  Enter(3, 60, 300);
  PropagateLegWind(route_, 0);
  EXPECT_EQ(Speeds(), (std::vector<int>{20, 20, 60, 60, 60}));
  // The old legs 4 and 5 held copies of 60. Without their entry they fall back to the 20 of leg 1,
  // and the direction 180 comes with the speed.
  DeleteLeg(route_, 3);
  EXPECT_EQ(Speeds(), (std::vector<int>{20, 20, 20, 20}));
  EXPECT_EQ(Leg(4).winds[0].direction, 180);
}

TEST_F(LegWindTest, DeletingTheOnlyEntryEmptiesEverySlot) {
  Enter(2, 30, 90);
  PropagateLegWind(route_, 0);
  PropagateLegWind(route_, 0);
  // No other entry is left to copy from, so the copies are emptied and do not outlive their
  // source.
  DeleteLeg(route_, 2);
  EXPECT_EQ(Speeds(), (std::vector<int>{-1, -1, -1, -1}));
}

// Temperatures differ from winds here: when the only entry goes, the copied -40 stays on the
// remaining legs.
TEST_F(LegWindTest, DeletingTheOnlyTemperatureEntryKeepsItsCopies) {
  for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) {
    l->temperature = -40;
    l->temperatureAltitude = 30000;
  }
  Leg(2).temperatureEntered = 1;
  DeleteLeg(route_, 2);
  for (const RouteLeg* l : procstest::Legs(route_)) EXPECT_EQ(l->temperature, -40);
}

TEST_F(LegWindTest, TemperatureCopiesFollowTheRemainingEntry) {
  Leg(1).temperature = -10;
  Leg(1).temperatureAltitude = 10000;
  Leg(1).temperatureEntered = 1;
  Leg(4).temperature = -50;
  Leg(4).temperatureAltitude = 35000;
  Leg(4).temperatureEntered = 1;
  PropagateLegTemperature(route_);
  PropagateLegTemperature(route_);
  EXPECT_EQ(Leg(5).temperature, -50);
  // The old leg 5 had -50 from the deleted entry and is now leg 4; it must take the -10 of leg 1.
  DeleteLeg(route_, 4);
  std::vector<int> t;
  for (const RouteLeg* l : procstest::Legs(route_)) t.push_back(l->temperature);
  EXPECT_EQ(t, (std::vector<int>{-10, -10, -10, -10}));
}

// Leg 1 passed in flight: the wind and the ALT/OAT entered at it stay in force
// over the rest of the route (a pilot's deletion, above, takes them away). Its
// own entry stays where the next leg has one of its own.
TEST_F(LegWindTest, PassingTheLegOfAnEntryKeepsItInForce) {
  struct Case {
    const char* what;
    bool nextHasItsOwn;
    // Wind speeds of the four legs left after leg 1 is removed.
    std::vector<int> after;
  };
  for (const Case& c : {Case{"copies ahead", false, {50, 50, 50, 50}}, Case{"own entry ahead", true, {70, 70, 70, 70}}}) {
    SCOPED_TRACE(c.what);
    TearDown();  // a fresh route of five legs for each case
    SetUp();
    Enter(1, 50, 360);
    if (c.nextHasItsOwn) Enter(2, 70, 10);
    Leg(1).temperature = -30;
    Leg(1).temperatureAltitude = 20000;
    Leg(1).temperatureEntered = 1;
    PropagateLegWind(route_, 0);
    PropagateLegWind(route_, 0);
    PropagateLegTemperature(route_);
    // In the first case leg 2 holds a copy of 50, which is turned into an entry. In the second its
    // own 70 stays and is not counted again, so enteredWindCount is 1 both times. The temperature
    // has no second entry and moves on in both cases.
    RemovePassedLeg(route_);
    EXPECT_EQ(Speeds(), c.after);
    EXPECT_EQ(Leg(1).winds[0].propagated, 0) << "the next leg holds the entry now";
    EXPECT_EQ(Leg(1).enteredWindCount, 1);
    for (const RouteLeg* l : procstest::Legs(route_)) EXPECT_EQ(l->temperature, -30) << l->name;
    EXPECT_EQ(Leg(1).temperatureEntered, 1);
  }
}

TEST(WindAltitudeOrder, AscendingWithoutAltitudeLast) {
  // By plain number -1000 would come first; as the mark for no altitude it is ordered behind
  // 30000.
  const LegWind low{5000, 1, 0, 0, 0}, high{30000, 1, 0, 0, 0}, none{-1000, -1, 0, 0, 1};
  EXPECT_EQ(CompareWindAltitude(low, high), -1);
  EXPECT_EQ(CompareWindAltitude(high, low), 1);
  EXPECT_EQ(CompareWindAltitude(none, low), 1);
  EXPECT_EQ(CompareWindAltitude(high, none), -1);
}

}  // namespace
