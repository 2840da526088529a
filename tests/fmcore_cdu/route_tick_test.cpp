// RTE pages by keys on the sample world, through the module's own ticks: the
// tidying of join legs and destination runways that the main tick does, RTE
// COPY, and an activation that its route no longer allows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_legs_in_test.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

namespace {

class RouteTickTest : public ::testing::Test {
 protected:
  RouteTickTest() : cdu(CduWorld::kSample) {}

  RouteRecord& Rte(int n) {
    FmcPointerTable& table = *cdu.Block().fmcPointers();
    return n == 2 ? *table.rte2 : *table.rte1;
  }

  static RouteLeg* FirstLeg(const RouteRecord& route) { return FirstRouteLeg(route); }
  static std::vector<std::string> LegNames(const RouteRecord& route) { return RouteLegNames(route); }

  // A company route in the simulator folder's FlightPlans folder.
  void WriteCompanyRoute(const std::string& name, const std::string& text) {
    std::ofstream(cdu.Root() / "Marovan Didededivod" / "navdata" / "FlightPlans" / (name + ".rte")) << text;
  }

  // RTE page 1 of route n, with the company route loaded into it.
  void LoadOnRtePage(int n, const std::string& name) {
    cdu.Press("RTE");
    if (cdu.State().rteRouteShown != n) cdu.Press("6L");
    ASSERT_EQ(cdu.State().rteRouteShown, n);
    cdu.Enter(name, "3R");
    ASSERT_GT(Rte(n).legCount, 0) << cdu.Screen();
  }

  int32_t ExecLamp() { return *cdu.Input().execLit; }

  CduHarness cdu;
};

// SEA, then OLM as the join leg a VIA airway entry leaves until its TO waypoint
// is entered.
constexpr const char* kRouteWithJoinLeg =
    "h,KSEA,KPDX,16L,10R\n"
    "w,SEA,,0,47.435400,-122.309700,116.80,0,0,0,0\n"
    "w,OLM,V23,19,46.971400,-122.902400,113.40,0,0,0,0\n";

// Ends on runway 10R of KPDX, which gives the route its destination runway record.
constexpr const char* kRouteToRunway10R =
    "h,KSEA,KPDX,16L,10R\n"
    "w,SEA,,0,47.435400,-122.309700,116.80,0,0,0,0\n"
    "w,BTG,,0,45.747700,-122.592200,116.60,0,0,0,0\n"
    "w,RW10R,,15,45.588700,-122.618000,0,0,0,0,0\n";

// Fault pinned: the main tick's join-leg removal was an empty stand-in, so a join
// leg outlived the RTE pages.
TEST_F(RouteTickTest, JoinLegsGoOnTheFirstTickOffTheRtePages) {
  WriteCompanyRoute("SEAJOIN", kRouteWithJoinLeg);
  ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(1, "SEAJOIN"));
  ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(2, "SEAJOIN"));
  const std::vector<std::string> withJoin{"SEA", "OLM"};
  ASSERT_EQ(LegNames(Rte(1)), withJoin);

  // Between RTE page 1 and its VIA/TO pages the join legs stay.
  cdu.Press("NEXT_PAGE");
  ASSERT_EQ(cdu.PageId(), PAGE_RTE_VIA_TO);
  cdu.Press("PREV_PAGE");
  ASSERT_EQ(cdu.PageId(), PAGE_RTE);
  cdu.Tick();
  EXPECT_EQ(LegNames(Rte(1)), withJoin);
  EXPECT_EQ(LegNames(Rte(2)), withJoin);

  cdu.Press("LEGS");
  ASSERT_EQ(cdu.PageId(), PAGE_LEGS);
  cdu.Tick();
  const std::vector<std::string> withoutJoin{"SEA"};
  EXPECT_EQ(LegNames(Rte(1)), withoutJoin);
  EXPECT_EQ(LegNames(Rte(2)), withoutJoin);
  EXPECT_EQ(Rte(1).legCount, 1);
  EXPECT_EQ(Rte(2).legCount, 1);
}

// Fault pinned: the per-tick check of the stored destination runways was an
// empty stand-in, so KPDX's runway stayed with a route bound for KSEA.
TEST_F(RouteTickTest, ADestinationRunwayOfAnotherAirportCountsAsAbsentAtOnce) {
  WriteCompanyRoute("SEARWY", kRouteToRunway10R);
  for (int n : {1, 2}) {
    SCOPED_TRACE("RTE " + std::to_string(n));
    ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(n, "SEARWY"));
    cdu.Tick(5);  // the destination still matches: the record stays
    ASSERT_EQ(std::string(Rte(n).destRunway.icao), "KPDX");
    ASSERT_EQ(Rte(n).destRunway.runwayLength, 11000);

    cdu.Enter("KSEA", "1R");
    EXPECT_EQ(std::string(Rte(n).destination, 4), "KSEA");
    EXPECT_EQ(Rte(n).destRunway.runwayLength, 0);
  }
}

// Fault pinned: RTE COPY's "COMPLETE" was never reset, so the copy worked once.
TEST_F(RouteTickTest, RteCopyIsOfferedAgainOnceRtePageOneIsLeft) {
  ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(1, "SEAPDX1"));
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.Row(0), "ACT RTE 1 | 1/2    ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 4), "RTE COPY > ");

  cdu.Press("4R");
  EXPECT_EQ(cdu.Cell(7, 4), "RTE COPY ");
  EXPECT_EQ(cdu.Cell(8, 4), "COMPLETE ");
  EXPECT_EQ(LegNames(Rte(2)), LegNames(Rte(1)));
  cdu.Tick(3);
  EXPECT_EQ(cdu.Cell(8, 4), "COMPLETE ");

  cdu.Press("NEXT_PAGE");
  cdu.Press("PREV_PAGE");
  ASSERT_EQ(cdu.PageId(), PAGE_RTE);
  EXPECT_EQ(cdu.Cell(7, 4), "");
  EXPECT_EQ(cdu.Cell(8, 4), "RTE COPY > ");
  EXPECT_EQ(cdu.State().rteCopyComplete, 0);

  // RTE 2 changed, then copied over again from RTE 1.
  cdu.Press("6L");
  cdu.Enter("KSEA", "1R");
  ASSERT_EQ(std::string(Rte(2).destination, 4), "KSEA");
  cdu.Press("6L");
  ASSERT_EQ(cdu.State().rteRouteShown, 1);
  EXPECT_EQ(cdu.Cell(8, 4), "RTE COPY > ");
  cdu.Press("4R");
  EXPECT_EQ(std::string(Rte(2).destination, 4), "KPDX");
  EXPECT_EQ(LegNames(Rte(2)), LegNames(Rte(1)));
  EXPECT_EQ(cdu.Cell(8, 4), "COMPLETE ");
}

// Marks and offers that outlive their page or modification are put right on the
// next tick: a LEGS sub-page beyond the route, HOLD AT off LEGS, the direct-to
// marks without a modification, an active mark after leg 1.
TEST_F(RouteTickTest, LegsPageStateIsTidiedEveryTick) {
  ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(1, "SEAPDX1"));
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE);
  FmcStateRecord& s = cdu.State();
  s.legsRouteShown = 1;
  s.legsPage = 2;  // three legs make one LEGS sub-page
  s.holdAtPending = 1;
  s.abeamPointsMade = s.routeCopyDone = s.directToPrompts = 1;
  RouteLeg* first = FirstLeg(Rte(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  first->next->activeFlag = 1;
  cdu.Tick();
  EXPECT_EQ(s.legsPage, 1);
  EXPECT_EQ(s.holdAtPending, 0);
  EXPECT_EQ(s.abeamPointsMade + s.routeCopyDone + s.directToPrompts, 0);
  EXPECT_EQ(first->activeFlag, 1);
  for (const RouteLeg* leg = first->next; leg != nullptr; leg = leg->next) EXPECT_EQ(leg->activeFlag, 0) << leg->name;
}

// Fault pinned: an ACTIVATE stayed pending after its route lost every leg, and
// EXEC then made an empty route active.
TEST_F(RouteTickTest, AnActivationWhoseRouteLostItsLegsIsWithdrawn) {
  struct Case {
    const char* how;
    const char* text;
    const char* key;
  };
  for (const Case& c : {Case{"origin changed", "KPDX", "1L"}, Case{"company route deleted", "", "3R"}}) {
    SCOPED_TRACE(c.how);
    cdu.Press("RTE");
    cdu.Enter("KSEA", "1L");
    ASSERT_NO_FATAL_FAILURE(LoadOnRtePage(1, "SEAPDX1"));
    cdu.Press("6R");
    ASSERT_EQ(cdu.State().pendingExec, EXEC_ACTIVATE_RTE1);
    ASSERT_EQ(ExecLamp(), 1);

    if (*c.text == '\0') cdu.Press("DEL");
    else cdu.Type(c.text);
    cdu.Press(c.key);
    ASSERT_EQ(Rte(1).legCount, 0) << cdu.Screen();
    cdu.Tick();
    EXPECT_EQ(cdu.State().pendingExec, EXEC_NONE);
    EXPECT_EQ(ExecLamp(), 0);

    cdu.Press("EXEC");
    EXPECT_EQ(cdu.State().activeRouteState, ROUTE_STATE_NONE);
    EXPECT_EQ(cdu.Row(0), "RTE 1 | 1/2    ") << cdu.Screen();
    EXPECT_EQ(cdu.Cell(8, 4), "");
    EXPECT_EQ(cdu.Cell(12, 4), "ACTIVATE > ");
  }
}

}  // namespace
