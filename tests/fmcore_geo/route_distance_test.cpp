/*
 * Checks two ways of measuring along a linked list of route legs. RouteDistanceFrom works from the
 * positions of the legs and the destination, while DistanceToLeg adds up the distances stored in
 * the legs to the distance to the active one. Build gives the two unrelated numbers, so a mix-up
 * of the sources shows. Each test builds its route first and then alters legs or counts in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/route_distance.h"

namespace {

// A route along the equator: legs at 1, 2, 3, ... degrees east, destination
// one degree beyond the last leg.
class RouteDistanceTest : public ::testing::Test {
 protected:
  // One degree of arc on a sphere of radius 3438 nm, about 60.004 nm.
  static constexpr double kDegreeNm = 3438 * 3.14159265359 / 180;

  void Build(int count) {
    // Sized before the links are set, because next, prev and route.legs point into this vector and
    // would dangle if it grew later.
    legs.assign(count, RouteLeg{});
    for (int i = 0; i < count; ++i) {
      legs[i].lon = i + 1;
      legs[i].legNumber = static_cast<int16_t>(i + 1);
      // 10, 20, 30 and so on, deliberately unlike the one degree, about 60 nm, between
      // neighbouring positions.
      legs[i].distance = 10.0f * (i + 1);
      legs[i].next = i + 1 < count ? &legs[i + 1] : nullptr;
      legs[i].prev = i > 0 ? &legs[i - 1] : nullptr;
    }
    route.legCount = count;
    route.legs = count ? &legs[count / 2] : nullptr;  // any node of the list
    route.destLon = count + 1;
  }

  std::vector<RouteLeg> legs;
  RouteRecord route{};
  FmcStateRecord state{};
};

TEST_F(RouteDistanceTest, SumsTheLegsToTheDestination) {
  Build(4);
  EXPECT_NEAR(RouteDistanceFrom(route, 0, 0), 5 * kDegreeNm, 1e-9);
  // Back to leg 1 first: 1.5 degrees, then 3 between the legs and 1 to the destination.
  EXPECT_NEAR(RouteDistanceFrom(route, 0, 2.5), 5.5 * kDegreeNm, 1e-9);
}

TEST_F(RouteDistanceTest, SkipsDiscontinuities) {
  Build(4);
  legs[1].discontinuity = 1;
  legs[1].lat = 40;  // never visited
  // Leg 1 joins leg 3 directly, two degrees, so the total stays at five; a visit to latitude 40
  // would add thousands of miles.
  EXPECT_NEAR(RouteDistanceFrom(route, 0, 0), 5 * kDegreeNm, 1e-9);
}

TEST_F(RouteDistanceTest, NoLegsGoesStraightToTheDestination) {
  Build(0);
  EXPECT_NEAR(RouteDistanceFrom(route, 0, 0), kDegreeNm, 1e-9);
  state.distanceToActive = 12.5f;
  // With no legs the result is zero, and the 12.5 to the active leg is not returned.
  EXPECT_EQ(DistanceToLeg(route, 3, state), 0.0);
}

TEST_F(RouteDistanceTest, CountBeyondTheListStopsAtItsEnd) {
  Build(3);
  // The count claims more legs than are linked, so the walk must also stop at a null next pointer.
  route.legCount = 150;
  EXPECT_NEAR(RouteDistanceFrom(route, 0, 0), 4 * kDegreeNm, 1e-9);
  state.distanceToActive = 5.0f;
  EXPECT_FLOAT_EQ(DistanceToLeg(route, 100, state), 10 + 20 + 30 + 5);
}

TEST_F(RouteDistanceTest, DistanceToLegAddsTheLegsBeforeIt) {
  Build(5);
  state.distanceToActive = 7.0f;
  struct Case { int n; double expected; };
  // Leg n gets the distance to the active leg plus the stored distances of legs 1 to n - 1: for n
  // = 3, 7 + 10 + 20 = 37. Numbers below 1 act as 1, and those past the end give the sum of all
  // five legs, 7 + 150 = 157.
  const Case cases[] = {{-3, 7}, {0, 7}, {1, 7}, {2, 17}, {3, 37}, {5, 107}, {6, 157}, {7, 157}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DistanceToLeg(route, c.n, state), c.expected) << c.n;
}

}  // namespace
