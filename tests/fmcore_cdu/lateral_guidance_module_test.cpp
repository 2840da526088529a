// Lateral guidance in the running module: a company route entered on the CDU
// and executed is steered and its legs are passed in order as the aircraft
// reaches them, up to the end of the route.
#include <gtest/gtest.h>

#include <string>

#include "cdu_harness.h"
#include "route_legs_in_test.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"

namespace {

class LateralGuidanceModuleTest : public ::testing::Test {
 protected:
  LateralGuidanceModuleTest() : cdu(CduWorld::kSample) {}

  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  std::string Leg1() { return FirstLegName(Rte1()); }
  const RouteLeg* Leg(const std::string& name) { return RouteLegNamed(Rte1(), name); }

  CduHarness cdu;
};

TEST_F(LateralGuidanceModuleTest, CompanyRouteFlownLegByLegToItsEnd) {
  cdu.Press("RTE");
  cdu.Enter("SEAPDX1", "3R");
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
  AutoflightRecord& af = *cdu.Block().autoflight();
  af.rollMode = 3;  // LNAV engaged
  af.radioAltitude = 3000.0;
  SystemsRecord& systems = *cdu.Block().systems();

  for (const char* name : {"SEA", "OLM"}) {
    SCOPED_TRACE(name);
    const RouteLeg* leg = Leg(name);
    ASSERT_NE(leg, nullptr) << Leg1();
    EXPECT_EQ(Leg1(), name);
    cdu.SetPosition(leg->lat, leg->lon);  // overhead the TO waypoint
    cdu.AdvanceMs(1000);
    EXPECT_EQ(systems.lnavValid, 1);
    EXPECT_EQ(systems.lnavStatus, 0);
  }
  EXPECT_EQ(Leg1(), "BTG");
  const RouteLeg* btg = Leg("BTG");
  ASSERT_NE(btg, nullptr);
  cdu.SetPosition(btg->lat, btg->lon);
  cdu.AdvanceMs(1000);
  EXPECT_EQ(cdu.Scratchpad(), "END OF ROUTE");
  EXPECT_EQ(Leg1(), "(none)");
}

}  // namespace
