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
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"
#include "tests/flight_harness/flight_harness.h"
#include "tests/flight_harness/harness_routes.h"

namespace flight {
namespace {

constexpr double kStartLat = 47.0, kStartLon = -122.3, kCourse = 160.0;

struct RoutePoint {
  std::string label;
  double lat, lon;
};

std::vector<RoutePoint> Points(const RouteRecord& route) {
  std::vector<RoutePoint> points;
  for (const RouteLeg* leg = FindLeg(route.legs, 1); leg != nullptr; leg = leg->next)
    points.push_back({LegLabel(*leg), leg->lat, leg->lon});
  return points;
}

class StraightFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AirStart start;
    start.lat = kStartLat;
    start.lon = kStartLon;
    start.trueHeadingDeg = kCourse;
    start.windFromTrueDeg = kCourse + 180.0;
    start.windKt = 40.0;
    h.StartInAir(start);
  }

  FlightHarness h;
};

TEST_F(StraightFlightTest, LegsOnTheCoursePassedInOrderToTheEndOfTheRoute) {
  HarnessRoutes routes(h.Fmc());
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  const char* names[] = {"ST01", "ST02", "ST03", "ST04"};
  double nm = 3.0;
  for (const char* name : names) {
    ASSERT_NE(routes.AppendWaypointAlong(name, kStartLat, kStartLon, kCourse, nm), nullptr);
    nm = 6.0;
  }
  ASSERT_TRUE(routes.ActivateAndExecute());
  ASSERT_EQ(h.State().activeRouteState, RTE1_ACTIVE);
  const std::vector<RoutePoint> route = Points(routes.Route(1));
  std::vector<std::string> labels;
  for (const RoutePoint& p : route) labels.push_back(p.label);
  ASSERT_EQ(FlightRecord::Join(labels), "ST01 ST02 ST03 ST04");

  h.Record().Clear();
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1().empty(); }, 10 * 60.0)) << FlightRecord::Join(h.Record().PassedLegs());
  h.FlySeconds(1.0);

  EXPECT_EQ(FlightRecord::Join(h.Record().PassedLegs()), FlightRecord::Join(labels));
  EXPECT_EQ(h.Scratchpad(), "END OF ROUTE");
  // On each leg the aircraft stays on the great circle from the leg before
  // (from the start point for the first) to its TO fix.
  double worst = 0.0;
  size_t steered = 0;
  for (const FlightFrame& f : h.Record().Frames()) {
    size_t k = 0;
    while (k < route.size() && route[k].label != f.leg1) ++k;
    if (k == route.size()) continue;
    const double fromLat = k == 0 ? kStartLat : route[k - 1].lat;
    const double fromLon = k == 0 ? kStartLon : route[k - 1].lon;
    worst = std::max(worst, std::fabs(OracleCrossTrackNm(fromLat, fromLon, route[k].lat, route[k].lon, f.lat, f.lon)));
    if (f.lnavValid == 1 && f.lnavStatus == 0) ++steered;
  }
  EXPECT_LT(worst, 0.3);
  // The guidance steered on every frame of the route but those before its first tick.
  EXPECT_GT(steered, h.Record().Frames().size() * 9 / 10);
  // The last leg was reached over its fix: within 1 nm.
  const FlightFrame& end = h.Record().Frames()[h.Record().Changes().back().frame];
  EXPECT_LT(OracleDistanceNm(end.lat, end.lon, route.back().lat, route.back().lon), 1.0);
  // Past the end the autopilot's heading command holds the present track (magnetic).
  EXPECT_NEAR(h.Autoflight().lnavCommand,
              std::fmod(h.Aircraft().State().trackDeg - h.State().magneticVariation + 360.0, 360.0), 1.0);
}

}  // namespace
}  // namespace flight
