// The sample SID SEA4 in front of the company route SEAPDX1, flown at 250 kt
// and 5000 ft in a 40 kt wind: the vectors leg on its heading until a
// direct-to leaves it, then the fix/DME leg, the fix radial leg, the
// radial/distance fix and the intercept in order, and DISCONTINUITY before the
// company route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"

namespace flight {
namespace {

constexpr double kSeaLat = 47.4354, kSeaLon = -122.3097;

class FlownSidTest : public ::testing::Test {
 protected:
  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_F(FlownSidTest, Sea4FlownLegByLegToTheDiscontinuity) {
  AirStart s;
  s.lat = kSeaLat - 0.02;
  s.lon = kSeaLon;
  s.trueHeadingDeg = 176.0;
  s.windFromTrueDeg = 270.0;
  s.windKt = 40.0;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterCompanyRoute("SEAPDX1"));
  ASSERT_EQ(routes.LoadSid("KSEA", "SEA4"), 5);
  ASSERT_TRUE(routes.ActivateAndExecute());
  ASSERT_EQ(FlightRecord::Join(RouteLegLabels(*h.FlownRoute())),
            "VECTORS SEA /15 SEA 090 SEA 20 (INTC) ---- SEA OLM BTG");
  h.Record().Clear();
  h.ArmLnav();

  // The vectors leg: its heading, never passed.
  h.FlySeconds(60.0);
  EXPECT_EQ(h.Leg1(), "VECTORS");
  EXPECT_EQ(h.Autoflight().rollMode, ROLL_MODE_LNAV);
  EXPECT_NEAR(std::remainder(h.Aircraft().State().trueHeadingDeg - h.State().magneticVariation - 160.0, 360.0),
              0.0, 2.0);
  // DIRECT TO SEA /15, as the LEGS page leaves the route.
  RouteRecord& flown = *h.FlownRoute();
  DeleteLeg(flown, 1);
  FindLeg(flown.legs, 1)->activeFlag = 1;
  flown.legsChanged = 1;
  h.Record().Clear();

  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "----"; }, 30 * 60.0))
      << FlightRecord::Join(h.Record().PassedLegs()) << " at " << h.Leg1();
  EXPECT_EQ(FlightRecord::Join(h.Record().PassedLegs()), "SEA /15 SEA 090 SEA 20 (INTC)");
  EXPECT_EQ(h.Scratchpad(), "DISCONTINUITY");
  // The autopilot holds the heading it had.
  h.FlySeconds(10.0);
  const double heading = h.Aircraft().State().trueHeadingDeg;
  h.FlySeconds(30.0);
  EXPECT_EQ(h.Systems().lnavValid, 0);
  EXPECT_NEAR(std::remainder(h.Aircraft().State().trueHeadingDeg - heading, 360.0), 0.0, 1.0);
}

}  // namespace
}  // namespace flight
