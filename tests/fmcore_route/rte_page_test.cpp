/*
 * Drives the RTE page's first sub-page through its line keys and compares the drawn rows with
 * expected text. Each test starts from SetUp, which shows the page with RTE 1. Later tests build
 * an active route, change leg, offset or ground state directly, and watch the right-hand prompts
 * follow those changes.
 */
#include <gtest/gtest.h>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "route_fixture.h"

namespace {

class RtePage : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    Show(PAGE_RTE);
    S().rteRouteShown = 1;
  }
};

TEST_F(RtePage, EmptyRoute) {
  EXPECT_EQ(Row(0), "RTE 1 | 1/2    ");
  EXPECT_EQ(Row(2), "#### | ####");
  EXPECT_EQ(Row(4), "- - - - - - - - - -  ");
  EXPECT_EQ(Row(10), " < PRINT");
  EXPECT_EQ(Row(12), " < RTE 2 | ACTIVATE > ");
  // Nothing to activate; 5R still opens ALTN.
  Lsk(6, true);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  Lsk(5, true);
  EXPECT_EQ(M().PageId, PAGE_ALTN);
}

TEST_F(RtePage, ActiveRouteOnTheGroundAndInTheAir) {
  BuildActiveRoute();
  EXPECT_EQ(Row(0), "ACT RTE 1 | 1/2    ");
  EXPECT_EQ(Row(10), " < PRINT | ALTN > ");
  EXPECT_EQ(Row(12), " < RTE 2 | PERF INIT > ");
  S().onGround = 0;
  // The sign of offset picks the side and its size is padded to two digits: -5 reads R05, 12 reads
  // L12, and 0 brings the dashes back.
  Rte(1).offset = -5;
  EXPECT_EQ(Row(11), "OFFSET ");
  EXPECT_EQ(Cell(12, 4), "R05 > ");
  Rte(1).offset = 12;
  EXPECT_EQ(Cell(12, 4), "L12 > ");
  Rte(1).offset = 0;
  EXPECT_EQ(Cell(12, 4), "- - - ");
  S().onGround = 1;
  Lsk(6, true);
  EXPECT_EQ(M().PageId, PAGE_PERF_INIT);
}

TEST_F(RtePage, RouteCopyOnceWhileTheRouteIsActive) {
  BuildActiveRoute();
  RouteLeg* leg = FindLeg(Rte(1).legs, 2);
  // Leg 2 gets a real altitude and speed first, so the zeros read from RTE 2 afterwards prove that
  // the copy takes the legs but drops their constraints.
  leg->constraintFlags = NO_CONSTRAINT;
  leg->altitude = 12000;
  leg->speed = 250;
  EXPECT_EQ(Cell(8, 4), "RTE COPY > ");
  Lsk(4, true);
  EXPECT_EQ(Cell(7, 4), "RTE COPY ");
  EXPECT_EQ(Cell(8, 4), "COMPLETE ");
  EXPECT_EQ(procstest::LegNames(Rte(2)), procstest::LegNames(Rte(1)));
  EXPECT_EQ(FindLeg(Rte(2).legs, 2)->altitude, 0);
  EXPECT_EQ(FindLeg(Rte(2).legs, 2)->speed, 0.0f);
  EXPECT_EQ(S().rteCopyComplete, 1);
}

TEST_F(RtePage, ModifiedRouteOfferErase) {
  BuildActiveRoute();
  S().onGround = 0;
  Type("KPDX");
  Lsk(1, true);
  EXPECT_EQ(Row(0), "MOD RTE 1 | 1/2    ");
  EXPECT_EQ(Cell(8, 4), "");
  S().rteRouteShown = 2;
  EXPECT_EQ(Cell(12, 0), " < ERASE");
  // RTE 2's 6L shows RTE 1 again rather than erasing.
  Lsk(6, false);
  EXPECT_EQ(S().rteRouteShown, 1);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
}

}  // namespace
