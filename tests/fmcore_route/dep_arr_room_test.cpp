// DEPARTURES and ARRIVALS choices on long routes: each either fits within the
// route's leg limit or is refused with ROUTE FULL, the route (its legs, its
// procedure names and transitions) and the page's choices exactly as before the
// key, and a modification the key started withdrawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/page_data.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

namespace {

struct Press {
  int row;
  bool right;
  const char* text;  // typed first
};

struct RoomCase {
  const char* name;
  bool arrivals;
  std::vector<Press> before;  // choices made first
  Press key;
};

class DepArrRoom : public RouteTest, public ::testing::WithParamInterface<RoomCase> {
 protected:
  // RTE 1 KSEA-KPDX, runway 16L, `legs` waypoints none of the procedures know.
  void Start(int32_t legs, bool active) {
    for (RouteRecord& route : M().routes) ClearRoute(route);
    S().activeRouteState = ROUTE_STATE_NONE;
    S().pendingExec = EXEC_NONE;
    S().modBackupValid = 0;
    S().messageShown = 0;
    std::memset(M().Scratchpad, 0, sizeof M().Scratchpad);
    M().scratchpadLength = 0;
    Show(PAGE_RTE);
    // Leaving the pages drops their lists and choices, as the main tick does.
    ReleasePageData(M());
    S().rteRouteShown = 1;
    Type("KSEA");
    Lsk(1, false);
    Type("KPDX");
    Lsk(1, true);
    Type("16L");
    Lsk(2, false);
    while (Rte(1).legCount < legs) {
      char name[8];
      std::snprintf(name, sizeof name, "W%03d", Rte(1).legCount);
      AppendLeg(Rte(1), 48.0 + Rte(1).legCount * 0.01, -121.0, 0.0f, name);
    }
    if (active) S().activeRouteState = RTE1_ACTIVE;
    // DEP/ARR INDEX 1L: KSEA departures; 2R: KPDX arrivals.
    Show(PAGE_DEP_ARR_INDEX);
    Tick();
    if (GetParam().arrivals) Lsk(2, true);
    else Lsk(1, false);
  }
  void Do(const Press& p) {
    if (p.text != nullptr) Type(p.text);
    Lsk(p.row, p.right);
    Tick();
  }
  // Legs the choices add to a short route.
  int32_t Added(bool key) {
    Start(3, false);
    for (const Press& p : GetParam().before) Do(p);
    const int32_t afterBefore = Rte(1).legCount;
    if (!key) return afterBefore - 3;
    Do(GetParam().key);
    return Rte(1).legCount - afterBefore;
  }
};

TEST_P(DepArrRoom, AChoiceFitsOrLeavesTheRouteAsItWas) {
  const int32_t b = Added(false);
  const int32_t k = Added(true);
  ASSERT_GT(k, 0) << "the choice adds legs to a short route";
  for (const bool active : {false, true}) {
    for (const int32_t total : {MAX_ROUTE_LEGS - k, MAX_ROUTE_LEGS - k + 1, MAX_ROUTE_LEGS - 1, MAX_ROUTE_LEGS}) {
      SCOPED_TRACE(std::string(active ? "active " : "inactive ") + std::to_string(total));
      Start(total - b, active);
      for (const Press& p : GetParam().before) Do(p);
      ASSERT_EQ(Rte(1).legCount, total);
      ASSERT_EQ(Scratchpad(), "");
      const std::vector<uint8_t> before = RouteImage(Rte(1));
      const FmcStateRecord stateBefore = S();
      if (GetParam().key.text != nullptr) Type(GetParam().key.text);
      Lsk(GetParam().key.row, GetParam().key.right);
      if (total + k <= MAX_ROUTE_LEGS) {
        EXPECT_EQ(Rte(1).legCount, total + k);
        EXPECT_NE(Scratchpad(), "ROUTE FULL");
        EXPECT_EQ(S().activeRouteState, active ? RTE1_MODIFIED : ROUTE_STATE_NONE);
      } else {
        EXPECT_EQ(Scratchpad(), "ROUTE FULL");
        EXPECT_EQ(RouteImage(Rte(1)), before);
        EXPECT_EQ(S().activeRouteState, stateBefore.activeRouteState);
        EXPECT_EQ(S().modBackupValid, stateBefore.modBackupValid);
        EXPECT_EQ(S().pendingExec, stateBefore.pendingExec);
        EXPECT_EQ(S().sidSelected, stateBefore.sidSelected);
        EXPECT_EQ(S().starSelected, stateBefore.starSelected);
        EXPECT_EQ(S().approachSelection, stateBefore.approachSelection);
        EXPECT_STREQ(S().sidTransition, stateBefore.sidTransition);
        EXPECT_STREQ(S().starTransition, stateBefore.starTransition);
        EXPECT_STREQ(S().approachTransition, stateBefore.approachTransition);
        EXPECT_EQ(S().pendingDistance, stateBefore.pendingDistance);
      }
      EXPECT_LE(Rte(1).legCount, MAX_ROUTE_LEGS);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, DepArrRoom,
    ::testing::Values(RoomCase{"Sid", false, {}, {1, false, nullptr}},
                      RoomCase{"SidTransition", false, {{1, false, nullptr}}, {3, false, nullptr}},
                      RoomCase{"Star", true, {}, {1, false, nullptr}},
                      RoomCase{"StarTransition", true, {{1, false, nullptr}}, {3, false, nullptr}},
                      RoomCase{"Approach", true, {}, {1, true, nullptr}},
                      RoomCase{"ApproachTransition", true, {{1, true, nullptr}}, {3, true, nullptr}},
                      RoomCase{"BareRunway", true, {}, {5, true, nullptr}},
                      RoomCase{"RunwayExtension", true, {{5, true, nullptr}}, {3, true, "12.5"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
