// LNAV armed again far off the route: on a heading that never meets the leg
// the guidance says NOT ON INTERCEPT HDG once and gives the autopilot nothing
// to fly; turned onto an intercepting heading the message goes and LNAV
// captures the leg before the aircraft is 2.5 nm from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight_fixture.h"
#include "flight_geometry.h"

namespace flight {
namespace {

constexpr double kInterceptCourse = 160.0;

class FlownInterceptTest : public FlownRouteTest {
 protected:
  void SetUp() override { Start(kInterceptCourse, 270.0); }
  // The MCP heading window takes magnetic headings.
  void SelectTrueHeading(double trueDeg) {
    const double magnetic = std::fmod(trueDeg - h.State().magneticVariation + 720.0, 360.0);
    h.Run("mcp heading " + std::to_string(magnetic));
    h.Run("mcp hdg-sel");
  }
  double CrossTrack(const RoutePoint& from, const RoutePoint& to) {
    const sim::aircraft::AircraftState& a = h.Aircraft().State();
    return OracleCrossTrackNm(from.lat, from.lon, to.lat, to.lon, a.position.latitudeDeg, a.position.longitudeDeg);
  }
};

TEST_F(FlownInterceptTest, NotOnInterceptHeadingUntilTurnedToInterceptThenCaptured) {
  ASSERT_NE(routes.AppendWaypointAlong("IC01", kStartLat, kStartLon, kInterceptCourse, 3.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("IC02", kStartLat, kStartLon, kInterceptCourse, 60.0), nullptr);
  const std::vector<RoutePoint> route = Activate();
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "IC02"; }, 2 * 60.0));
  h.FlySeconds(10.0);

  // Off to the right of the leg on HDG SEL, then parallel to it 5 nm out.
  SelectTrueHeading(kInterceptCourse + 90.0);
  ASSERT_TRUE(h.FlyUntil([&] { return CrossTrack(route[0], route[1]) > 5.0; }, 5 * 60.0));
  SelectTrueHeading(kInterceptCourse);
  h.FlySeconds(40.0);
  ASSERT_EQ(h.Autoflight().rollMode, ROLL_MODE_HDG_SEL);
  h.Record().Clear();
  h.ArmLnav();
  h.FlySeconds(60.0);
  EXPECT_EQ(h.Scratchpad(), "NOT ON INTERCEPT HDG");
  EXPECT_EQ(h.Record().CountShown("NOT ON INTERCEPT HDG"), 1);
  EXPECT_EQ(h.Systems().lnavValid, 0);
  EXPECT_EQ(h.Autoflight().rollModeArmed, ROLL_MODE_LNAV);
  EXPECT_EQ(h.Autoflight().rollMode, ROLL_MODE_HDG_SEL);

  // Turned 45 degrees toward the leg: the message goes, LNAV captures.
  SelectTrueHeading(kInterceptCourse - 45.0);
  ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().rollMode == ROLL_MODE_LNAV; }, 5 * 60.0)) << h.Scratchpad();
  EXPECT_LT(std::fabs(CrossTrack(route[0], route[1])), 2.5);
  EXPECT_EQ(h.Scratchpad(), "");
  EXPECT_EQ(h.Record().CountShown("NOT ON INTERCEPT HDG"), 1);
  // And flies onto the leg.
  h.FlySeconds(120.0);
  EXPECT_LT(std::fabs(CrossTrack(route[0], route[1])), 0.3);
  EXPECT_EQ(h.Leg1(), "IC02");
}

}  // namespace
}  // namespace flight
