// What the guidance says and does at the ends of what it can fly, on routes
// flown straight ahead: a discontinuity, the end of the route without LNAV, a
// direct-to that restarts the route with a short leg next, and a
// runway leg reached low.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/route_enums.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
namespace {

constexpr double kEventsCourse = 160.0;

class RouteEventsFlightTest : public FlownRouteTest {
 protected:
  void SetUp() override { Start(kEventsCourse, kEventsCourse + 180.0); }
  void Along(const char* name, double nm) {
    ASSERT_NE(routes.AppendWaypointAlong(name, kStartLat, kStartLon, kEventsCourse, nm), nullptr);
  }
};

TEST_F(RouteEventsFlightTest, DiscontinuityPostedAndGuidanceStopsBeforeIt) {
  Along("DC01", 3.0);
  Along("DC02", 5.0);
  ASSERT_NE(routes.AppendDiscontinuity(), nullptr);
  Along("DC03", 20.0);
  const std::vector<RoutePoint> route = Activate();
  ASSERT_EQ(FlightRecord::Join(Labels(route)), "DC01 DC02 ---- DC03");
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "----"; }, 5 * 60.0)) << Passed();
  EXPECT_EQ(Passed(), "DC01 DC02");
  EXPECT_EQ(h.Scratchpad(), "DISCONTINUITY");
  // Left within 1 nm of the fix before the gap.
  const FlightFrame& at = h.Record().Frames()[h.Record().Changes().back().frame];
  EXPECT_LT(OracleDistanceNm(at.lat, at.lon, route[1].lat, route[1].lon), 1.0);
  h.FlySeconds(30.0);
  EXPECT_EQ(h.Systems().lnavValid, 0);
  EXPECT_EQ(h.Leg1(), "----");
  EXPECT_EQ(Passed(), "DC01 DC02");
}

TEST_F(RouteEventsFlightTest, EndOfRouteSaysNothingWithoutLnav) {
  Along("EN01", 3.0);
  Along("EN02", 4.0);
  const std::vector<RoutePoint> route = Activate();
  ASSERT_TRUE(FlyToTheEnd(5 * 60.0)) << Passed();
  EXPECT_EQ(Passed(), "EN01 EN02");
  EXPECT_EQ(h.Scratchpad(), "");
  EXPECT_EQ(h.Systems().lnavValid, 0);
}

// After a route change the next leg's sequencing starts afresh: a distance
// left over from the leg flown before the change (a direct-to taken 0.7 nm
// before it) made the short leg after it look as if it were already growing,
// and it was passed at once.
TEST_F(RouteEventsFlightTest, ShortLegAfterADirectToIsFlownNotSkipped) {
  Along("RS01", 6.0);
  Along("RS02", 0.75);
  Along("RS03", 6.0);
  const std::vector<RoutePoint> route = Activate();
  h.ArmLnav();
  const auto toGo = [&](size_t k) {
    const sim::aircraft::AircraftState& a = h.Aircraft().State();
    return OracleDistanceNm(a.position.latitudeDeg, a.position.longitudeDeg, route[k].lat, route[k].lon);
  };
  ASSERT_TRUE(h.FlyUntil([&] { return toGo(0) < 0.72; }, 3 * 60.0));
  ASSERT_EQ(h.Leg1(), "RS01");
  // DIRECT TO RS02: the legs before it go and the route restarts.
  RouteRecord& flown = *h.FlownRoute();
  DeleteLeg(flown, 1);
  FindLeg(flown.legs, 1)->activeFlag = 1;
  flown.legsChanged = 1;
  ASSERT_TRUE(FlyToTheEnd(5 * 60.0)) << Passed();
  EXPECT_EQ(Passed(), "RS01 RS02 RS03");
  // RS02 stayed leg 1 until the aircraft came within the lead of a straight leg.
  bool seen = false;
  for (const LegChange& c : h.Record().Changes()) {
    if (c.from != "RS02") continue;
    seen = true;
    const FlightFrame& f = h.Record().Frames()[c.frame];
    EXPECT_LT(OracleDistanceNm(f.lat, f.lon, route[1].lat, route[1].lon), 0.7);
  }
  EXPECT_TRUE(seen);
}

// Landing: with the destination's runway as leg 1 and the aircraft held about
// 10 ft above the flat terrain (the stand-in has no touchdown), the runway is
// reached inside 2 nm and the destination becomes the origin.
TEST(RunwayFlightTest, RunwayReachedLowMakesTheDestinationTheOrigin) {
  constexpr double kFoxtrLat = 45.60, kFoxtrLon = -122.75, kRunwayLat = 45.5887, kRunwayLon = -122.6180;
  constexpr double kElevationFt = 31.0;
  FlightHarness h;
  AirStart s;
  const double course = OracleCourseDeg(kFoxtrLat, kFoxtrLon, kRunwayLat, kRunwayLon);
  ProjectGreatCircle(kFoxtrLat, kFoxtrLon, 2.0, std::fmod(course + 180.0, 360.0), s.lat, s.lon);
  s.altitudeFt = kElevationFt + 1000.0;
  s.casKt = 180.0;
  s.trueHeadingDeg = course;
  s.terrainFt = kElevationFt;
  h.StartInAir(s);
  HarnessRoutes routes(h.Fmc());
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  ASSERT_EQ(routes.LoadApproach("KPDX", "ILS10R"), 5);
  ASSERT_EQ(DeleteLeg(routes.Route(1), 1), 4);  // RIVRS, behind the aircraft
  ASSERT_EQ(FlightRecord::Join(RouteLegLabels(routes.Route(1))), "FOXTR RW10R 1000 BTG");
  ASSERT_TRUE(routes.ActivateAndExecute());
  h.Record().Clear();
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "RW10R"; }, 2 * 60.0));
  h.Run("aircraft vs -2000 until " + std::to_string(kElevationFt + 10.0));
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() != "RW10R"; }, 3 * 60.0));
  EXPECT_EQ(FlightRecord::Join(h.Record().PassedLegs()), "FOXTR RW10R");
  EXPECT_EQ(h.Leg1(), "(1000)");
  EXPECT_STREQ(h.FlownRoute()->origin, "KPDX");
  EXPECT_NEAR(h.Autoflight().radioAltitude, 10.0, 1.0);
  const FlightFrame& at = h.Record().Frames()[h.Record().Changes().back().frame];
  const double toGo = OracleDistanceNm(at.lat, at.lon, kRunwayLat, kRunwayLon);
  EXPECT_GT(toGo, 1.5);  // the low rule, long before the threshold itself
  EXPECT_LT(toGo, 2.0);
}

}  // namespace
}  // namespace flight
