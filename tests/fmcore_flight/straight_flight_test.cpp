// The harness itself, on a route the aircraft flies without turning: legs on
// the aircraft's own course, flown at 250 kt at 5000 ft with a 40 kt tailwind
// and LNAV armed. The FMC's ticks, the systems module, acsys and the aircraft
// run on one clock; the record shows every leg passed in the route's order up
// to END OF ROUTE, on the line of each leg.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
namespace {

constexpr double kStraightCourse = 160.0;

class StraightFlightTest : public FlownRouteTest {
 protected:
  void SetUp() override { Start(kStraightCourse, kStraightCourse + 180.0); }
};

TEST_F(StraightFlightTest, LegsOnTheCoursePassedInOrderToTheEndOfTheRoute) {
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  double nm = 3.0;
  for (const char* name : {"ST01", "ST02", "ST03", "ST04"}) {
    ASSERT_NE(routes.AppendWaypointAlong(name, kStartLat, kStartLon, kStraightCourse, nm), nullptr);
    nm = 6.0;
  }
  const std::vector<RoutePoint> route = Activate();
  StartOnTheFirstLeg();
  ASSERT_EQ(h.State().activeRouteState, RTE1_ACTIVE);
  ASSERT_EQ(FlightRecord::Join(Labels(route)), "ST01 ST02 ST03 ST04");

  h.ArmLnav();
  ASSERT_TRUE(FlyToTheEnd(10 * 60.0)) << Passed();
  h.FlySeconds(1.0);

  EXPECT_EQ(Passed(), FlightRecord::Join(Labels(route)));
  EXPECT_EQ(h.Scratchpad(), "END OF ROUTE");
  // On each leg the aircraft stays on the great circle from the leg before
  // (from the start point for the first) to its TO fix.
  EXPECT_LT(WorstStraightCrossTrack(h.Record(), TurnErrors(h.Record()), FirstEngagedFrame()), 0.3);
  size_t steered = 0;
  for (const FlightFrame& f : h.Record().Frames()) steered += f.lnavValid == 1 && f.lnavStatus == 0;
  // The guidance steered on every frame of the route but those before its first tick.
  EXPECT_GT(steered, h.Record().Frames().size() * 9 / 10);
  // The last leg was reached over its fix: within 1 nm.
  const FlightFrame& end = h.Record().Frames()[h.Record().Changes().back().frame];
  EXPECT_LT(OracleDistanceNm(end.lat, end.lon, route.back().lat, route.back().lon), 1.0);
  // Past the end the autopilot holds the heading the guidance gave it, the
  // one that keeps the track.
  EXPECT_EQ(h.Autoflight().rollMode, ROLL_MODE_HDG_HLD);
  h.FlySeconds(60.0);
  EXPECT_NEAR(std::remainder(h.Aircraft().State().trackDeg - end.trackDeg, 360.0), 0.0, 1.0);
}

}  // namespace
}  // namespace flight
