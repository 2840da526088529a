// Making and deleting legs, tidying discontinuities and the airway join legs.
#include <gtest/gtest.h>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using procstest::MakeRoute;
using Names = std::vector<std::string>;

class LegCreationTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearRoute(route_); }
  RouteRecord route_{};
};

TEST_F(LegCreationTest, NewLegBehindTheLastTakesItsWindsAsPropagatedCopies) {
  MakeRoute(route_, {"A"});
  RouteLeg& a = *route_.legs;
  // Both winds of A are its own entries. B gets their altitudes and speeds as copies, so its
  // enteredWindCount stays 0 and each slot is marked propagated. The temperatures -20 and -40 are
  // not taken over.
  a.windCount = 2;
  a.enteredWindCount = 2;
  a.winds[0] = {10000, 50, 270, -20, 0};
  a.winds[1] = {30000, 90, 250, -40, 0};
  RouteLeg* b = NewLeg(route_, 48.0, -121.0, LEG_LATLON, "B", 2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->legNumber, 2);
  EXPECT_EQ(b->legKind, LEG_LATLON);
  EXPECT_EQ(b->constraintFlags, NO_CONSTRAINT);
  EXPECT_EQ(b->windCount, 2);
  EXPECT_EQ(b->enteredWindCount, 0);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(b->winds[n].altitude, a.winds[n].altitude);
    EXPECT_EQ(b->winds[n].speed, a.winds[n].speed);
    EXPECT_EQ(b->winds[n].propagated, 1);
    EXPECT_EQ(b->winds[n].temperature, TEMPERATURE_NONE);
  }
}

// With no leg in front of position 1, the new leg takes its temperature from the old first leg.
// The value -30 comes along but not the entered flag, so A remains the owner of the entry. The
// name is cut to seven characters.
TEST_F(LegCreationTest, NewLegAtPositionOneTakesTheOldFirstLegsBlock) {
  MakeRoute(route_, {"A", "B"});
  RouteLeg* a = FirstLeg(route_.legs);
  a->temperature = -30;
  a->temperatureAltitude = 35000;
  a->temperatureEntered = 1;
  RouteLeg* n = NewLeg(route_, 1.0, 2.0, LEG_WAYPOINT, "LONGNAME9", 1);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(LegNames(route_), (Names{"LONGNAM", "A", "B"}));
  EXPECT_EQ(a->legNumber, 2);
  EXPECT_EQ(n->temperature, -30);
  EXPECT_EQ(n->temperatureEntered, 0);
  EXPECT_EQ(route_.legCount, 3);
}

// Position 5 lies inside the route, so it is the full count that refuses the leg, and the count
// stays unchanged.
TEST_F(LegCreationTest, NewLegRefusesAFullRoute) {
  for (int i = 0; i < MAX_ROUTE_LEGS; ++i) AppendLeg(route_, 0, 0, 0, "X");
  EXPECT_EQ(NewLeg(route_, 0, 0, LEG_WAYPOINT, "Y", 5), nullptr);
  EXPECT_EQ(route_.legCount, MAX_ROUTE_LEGS);
}

TEST_F(LegCreationTest, DeletingLegOneResetsTheInterceptCourse) {
  MakeRoute(route_, {"A", "B", "C"});
  route_.interceptCourse = 123;
  // DeleteLeg returns the number of legs left. Removing leg 2 keeps the intercept course, removing
  // leg 1 resets it, and the missing leg 7 changes nothing and returns the 1 that is left.
  EXPECT_EQ(DeleteLeg(route_, 2), 2);
  EXPECT_EQ(route_.interceptCourse, 123);
  EXPECT_EQ(DeleteLeg(route_, 1), 1);
  EXPECT_EQ(route_.interceptCourse, COURSE_NONE);
  EXPECT_EQ(LegNames(route_), (Names{"C"}));
  EXPECT_EQ(route_.legs->legNumber, 1);
  EXPECT_EQ(DeleteLeg(route_, 7), 1);
  EXPECT_EQ(RemoveLeg(route_, 1), 0);
  EXPECT_EQ(route_.legs, nullptr);
}

struct DiscoCase {
  const char* pattern;  // '-' a discontinuity, a letter a waypoint
  const char* tidied;
};

// Takes route_ and its clean-up from LegCreationTest and adds only the pattern parameter.
class DoubleDiscontinuityTest : public LegCreationTest, public ::testing::WithParamInterface<DiscoCase> {};

TEST_P(DoubleDiscontinuityTest, CollapsesRunsToOne) {
  for (const char* c = GetParam().pattern; *c != '\0'; ++c) {
    // Each character becomes the name of its own leg, so the names joined together after the
    // tidying read as a pattern again.
    const char name[2] = {*c, '\0'};
    RouteLeg* leg = AppendLeg(route_, 0, 0, 0, name);
    leg->discontinuity = *c == '-' ? 1 : 0;
  }
  RemoveDoubleDiscontinuities(route_);
  std::string result;
  for (const std::string& n : LegNames(route_)) result += n;
  EXPECT_EQ(result, GetParam().tidied);
  EXPECT_EQ(route_.legCount, static_cast<int32_t>(result.size()));
}

// The runs lie in the middle, at the start and next to a single discontinuity that must stay. A
// run at the start shrinks to one and does not vanish, so ---A becomes -A. The last case has none
// to remove.
INSTANTIATE_TEST_SUITE_P(Runs, DoubleDiscontinuityTest,
                         ::testing::Values(DiscoCase{"A---B", "A-B"}, DiscoCase{"---A", "-A"},
                                           DiscoCase{"A-B--C", "A-B-C"}, DiscoCase{"AB", "AB"}));

TEST_F(LegCreationTest, TemporaryJoinLegsGoFromAllThreeRoutes) {
  RouteRecord rte2{}, backup{};
  // Two join legs stand side by side, so removing one must not make the walk miss the next.
  MakeRoute(route_, {"A", "J1", "J2", "B"});
  FindLeg(route_.legs, 2)->legKind = LEG_AIRWAY_JOIN;
  FindLeg(route_.legs, 3)->legKind = LEG_AIRWAY_JOIN;
  MakeRoute(rte2, {"J"});
  // The only leg of this route is a join leg, so its list ends up empty.
  rte2.legs->legKind = LEG_AIRWAY_JOIN;
  MakeRoute(backup, {"D", "J"});
  FindLeg(backup.legs, 2)->legKind = LEG_AIRWAY_JOIN;
  FindLeg(backup.legs, 2)->discontinuity = 1;
  RemoveTemporaryLegs(route_, rte2, backup);
  EXPECT_EQ(LegNames(route_), (Names{"A", "B"}));
  EXPECT_EQ(rte2.legs, nullptr);
  EXPECT_EQ(backup.legCount, 2);  // a discontinuity is no join leg
  // The fixture clears only route_; these two local routes are cleared here.
  ClearRoute(rte2);
  ClearRoute(backup);
}

}  // namespace
