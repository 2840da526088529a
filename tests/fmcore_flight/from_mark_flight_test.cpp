// The FROM point the map draws (RouteRecord.fromMarkLat/Lon) while the route
// is flown: once a fix is passed it is that fix, the start of the new active
// leg, the same point the guidance steers from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_fixture.h"

namespace flight {
namespace {

constexpr double kCourse = 160.0;

class FromMarkFlightTest : public FlownRouteTest {
 protected:
  void SetUp() override { Start(kCourse, kCourse + 180.0); }
};

// Pins a fault where each sequencing left the drawn FROM point on the fix
// passed before (the FROM of the previous leg), one leg behind the guidance.
TEST_F(FromMarkFlightTest, DrawnFromPointIsTheFixJustPassed) {
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  double nm = 3.0;
  for (const char* name : {"FM01", "FM02", "FM03", "FM04"}) {
    ASSERT_NE(routes.AppendWaypointAlong(name, kStartLat, kStartLon, kCourse, nm), nullptr);
    nm = 6.0;
  }
  const std::vector<RoutePoint> route = Activate();
  ASSERT_EQ(FlightRecord::Join(Labels(route)), "FM01 FM02 FM03 FM04");
  StartOnTheFirstLeg();
  h.ArmLnav();

  // After each of the first three fixes is passed, leg 1 is the next fix and
  // the drawn FROM point is the fix passed.
  for (size_t passed = 0; passed + 1 < route.size(); ++passed) {
    const std::string next = route[passed + 1].label;
    ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == next; }, 15 * 60.0)) << "leg 1 " << h.Leg1();
    h.FlySeconds(1.0);
    const RouteRecord* flown = h.FlownRoute();
    ASSERT_NE(flown, nullptr);
    SCOPED_TRACE(route[passed].label);
    EXPECT_DOUBLE_EQ(flown->fromMarkLat, route[passed].lat);
    EXPECT_DOUBLE_EQ(flown->fromMarkLon, route[passed].lon);
    EXPECT_DOUBLE_EQ(flown->fromMarkLat, flown->fromLat);
    EXPECT_DOUBLE_EQ(flown->fromMarkLon, flown->fromLon);
  }
}

}  // namespace
}  // namespace flight
