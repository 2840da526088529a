// The route housekeeping of the main tick on the loaded module, with routes built
// by keys on the sample world: LEGS sub-pages within the route, no offsets on the
// ground, unset FROM points taking the FMC position, and the SAVE page names
// released off the SAVE pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"

namespace {

class RouteHousekeepingTest : public ::testing::Test {
 protected:
  RouteHousekeepingTest() : cdu(CduWorld::kSample) {
    for (int unit = 0; unit < 3; ++unit) cdu.Peer().SetIrsPosition(unit, 47.45, -122.31);
  }

  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }

  void ActivateOnRtePage(const std::string& name) {
    cdu.Press("RTE");
    cdu.Enter(name, "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
  }

  CduHarness cdu;
};

TEST_F(RouteHousekeepingTest, LegsSubPageBeyondTheRouteReturnsToTheFirst) {
  std::ofstream file(cdu.Root() / "Marovan Didededivod" / "navdata" / "FlightPlans" / "TENLEGS.rte");
  file << "h,KSEA,KPDX,16L,\n";
  for (int i = 0; i < 10; ++i)
    file << "w,WP" << i << ",,0," << 47.4 - 0.15 * i << ",-122.4," << "0,0,0,0,0\n";
  file.close();
  ASSERT_NO_FATAL_FAILURE(ActivateOnRtePage("TENLEGS"));
  ASSERT_EQ(Rte1().legCount, 10);
  cdu.State().legsRouteShown = 1;
  cdu.State().legsPage = 3;  // floor(10 / 5) + 1 sub-pages
  cdu.Tick();
  EXPECT_EQ(cdu.State().legsPage, 3);
  cdu.State().legsPage = 4;
  cdu.Tick();
  EXPECT_EQ(cdu.State().legsPage, 1);
}

TEST_F(RouteHousekeepingTest, OnTheGroundNoOffsetAndUnsetFromPointsTakeTheFmcPosition) {
  ASSERT_NO_FATAL_FAILURE(ActivateOnRtePage("SEAPDX1"));
  ASSERT_DOUBLE_EQ(cdu.State().fmcLat, 47.45);
  Rte1().offset = 5;
  Rte1().fromLat = Rte1().fromLon = 200.0;
  cdu.Tick();
  EXPECT_EQ(Rte1().offset, 0);
  EXPECT_DOUBLE_EQ(Rte1().fromLat, 47.45);
  EXPECT_DOUBLE_EQ(Rte1().fromLon, -122.31);
}

// Fault pinned: every SAVE name was cleared off the SAVE pages, the
// transition's too, which stays with the route it was saved from.
TEST_F(RouteHousekeepingTest, SaveNamesGoOffTheSavePagesExceptTheTransitions) {
  ASSERT_NO_FATAL_FAILURE(ActivateOnRtePage("SEAPDX1"));
  FmcStateRecord& s = cdu.State();
  for (char* name : {s.rte1SaveName, s.rte2SaveName, s.procSaveName, s.arrivalSaveName, s.transSaveName})
    std::snprintf(name, 11, "SEAPDX9");
  s.pendingSave = 1;
  cdu.Tick();
  EXPECT_STREQ(s.rte1SaveName, "");
  EXPECT_STREQ(s.rte2SaveName, "");
  EXPECT_STREQ(s.procSaveName, "");
  EXPECT_STREQ(s.arrivalSaveName, "");
  EXPECT_EQ(s.pendingSave, 0);
  EXPECT_STREQ(s.transSaveName, "SEAPDX9");
}

}  // namespace
