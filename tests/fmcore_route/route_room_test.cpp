/*
 * Checks that a RUNWAY entry on a nearly full route is all or nothing. The test first measures how
 * many legs the runway part of 16L adds, then fills the route to counts around the limit and
 * enters 16L again, once on an inactive and once on an active route. Start puts the shared module
 * state back before each round, since the rounds run within one test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/nav/leg_list.h"
#include "route_fixture.h"

namespace {

// A KSEA route flying SUMMA1 without its runway part: a RUNWAY entry adds the
// part's legs in front of the route.
class RouteRoom : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    Start();
  }
  // RTE 1 inactive with origin KSEA and SUMMA1 and nothing else.
  void Start() {
    for (RouteRecord& route : M().routes) ClearRoute(route);
    S().activeRouteState = ROUTE_STATE_NONE;
    S().pendingExec = EXEC_NONE;
    S().modBackupValid = 0;
    S().messageShown = 0;
    // A refused round leaves its message in the scratchpad, so text and length are both cleared
    // before KSEA is typed.
    std::memset(M().Scratchpad, 0, sizeof M().Scratchpad);
    M().scratchpadLength = 0;
    Show(PAGE_RTE);
    S().rteRouteShown = 1;
    Type("KSEA");
    Lsk(1, false);
    std::strcpy(Rte(1).sidName, "SUMMA1");
  }
  // Tops the route up to a total of legs, counting those already there; a route that is long
  // enough stays as it is.
  void Fill(int32_t legs) {
    while (Rte(1).legCount < legs) {
      char name[8];
      std::snprintf(name, sizeof name, "W%03d", Rte(1).legCount);
      AppendLeg(Rte(1), 46.0 + Rte(1).legCount * 0.01, -122.0, 0.0f, name);
    }
  }
  // Legs the runway part of 16L adds to a short route.
  int32_t RunwayPartLegs() {
    // The two filler legs are subtracted again below: a route of 2 + k legs after the entry gives
    // k. The closing Start discards this trial route.
    Fill(2);
    Type("16L");
    Lsk(2, false);
    const int32_t added = Rte(1).legCount - 2;
    Start();
    return added;
  }
};

TEST_F(RouteRoom, ARunwayPartEitherFitsOrTheRouteStaysAsItWas) {
  const int32_t k = RunwayPartLegs();
  ASSERT_GT(k, 0);
  for (const bool active : {false, true}) {
    // The first count fits exactly and the second is one leg too many: with k = 3 they are the
    // limit less 3 and the limit less 2.
    for (const int32_t legs : {MAX_ROUTE_LEGS - k, MAX_ROUTE_LEGS - k + 1, MAX_ROUTE_LEGS - 1, MAX_ROUTE_LEGS}) {
      Start();
      Fill(legs);
      if (active) {
        S().activeRouteState = RTE1_ACTIVE;
        S().pendingExec = EXEC_NONE;
      }
      const std::vector<uint8_t> before = RouteImage(Rte(1));
      const PerfRecord perfBefore = M().perfAct;
      Type("16L");
      Lsk(2, false);
      if (legs + k <= MAX_ROUTE_LEGS) {
        EXPECT_EQ(Rte(1).legCount, legs + k) << legs;
        EXPECT_STREQ(Rte(1).departureRunway, "RW16L");
        EXPECT_EQ(S().activeRouteState, active ? RTE1_MODIFIED : ROUTE_STATE_NONE);
      } else {
        EXPECT_EQ(Scratchpad(), "ROUTE FULL") << legs;
        EXPECT_EQ(RouteImage(Rte(1)), before) << legs;
        // Performance data is compared byte for byte too, as a runway accepted on the active route
        // also writes there.
        EXPECT_EQ(std::memcmp(&perfBefore, &M().perfAct, sizeof perfBefore), 0);
        EXPECT_EQ(S().activeRouteState, active ? RTE1_ACTIVE : ROUTE_STATE_NONE);
        EXPECT_EQ(S().pendingExec, EXEC_NONE);
        // A refusal must not leave a modification half started: no backup, no pending EXEC and the
        // old active state.
        EXPECT_EQ(S().modBackupValid, 0);
      }
      EXPECT_LE(Rte(1).legCount, MAX_ROUTE_LEGS);
    }
  }
}

}  // namespace
