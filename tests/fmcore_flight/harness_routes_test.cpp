// Routes of the flown tests made by the FMC's own routines on the running
// module: a company route on RTE page 1, the sample SID in front of it, a hold
// behind one of its fixes as HOLD AT makes it, and ACTIVATE with EXEC.
#include <gtest/gtest.h>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "tests/flight_harness/flight_harness.h"
#include "tests/flight_harness/harness_routes.h"

namespace flight {
namespace {

TEST(HarnessRoutesTest, CompanyRouteSidHoldAndActivation) {
  FlightHarness h;
  h.StartInAir(AirStart{});
  HarnessRoutes routes(h.Fmc());
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterCompanyRoute("SEAPDX1"));
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(routes.Route(1))), "SEA OLM BTG");
  EXPECT_FALSE(routes.EnterOrigin("XXXX"));  // no such airport: refused, the message shows
  EXPECT_NE(h.Scratchpad(), "");

  EXPECT_EQ(routes.LoadSid("KSEA", "SEA4"), 5);
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(routes.Route(1))), "VECTORS SEA /15 SEA 090 SEA 20 (INTC) ---- SEA OLM BTG");
  const RouteLeg* olm = FindLeg(routes.Route(1).legs, 8);
  ASSERT_NE(olm, nullptr);
  ASSERT_TRUE(routes.HoldAt(olm->legNumber));
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(routes.Route(1))),
            "VECTORS SEA /15 SEA 090 SEA 20 (INTC) ---- SEA OLM OLM HOLD BTG");
  const RouteLeg* hold = FindLeg(routes.Route(1).legs, 9);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->isHold, 1);
  EXPECT_FLOAT_EQ(hold->holdLegTime, 1.0f);  // below 14000 ft

  ASSERT_TRUE(routes.ActivateAndExecute());
  EXPECT_EQ(h.State().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(h.Leg1(), "VECTORS");
  // Routes 2 stays apart: a waypoint and a discontinuity of its own.
  ASSERT_NE(routes.AppendWaypoint("R2A", 47.1, -122.4, 2), nullptr);
  ASSERT_NE(routes.AppendDiscontinuity(2), nullptr);
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(routes.Route(2))), "R2A ----");
}

}  // namespace
}  // namespace flight
