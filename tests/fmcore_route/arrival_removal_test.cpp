// Taking the arrival out of the active route by keys: a new destination on RTE
// page 1, a new STAR or approach on ARRIVALS, a STAR or approach row deleted on
// RTE page 2. The demo route KSEA-KPDX: SUMMA1 with its OLM transition, then
// OLM5 (joined at OLM, whose leg it takes over) and ILS10R behind a
// discontinuity. The leg the aircraft flies to and the fix where the arrival
// joined the legs before it stay, as route waypoints with a discontinuity
// after them; ERASE gives the route back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

namespace arrival_removal_test {

using Names = std::vector<std::string>;

class ArrivalRemoval : public RouteTest {
 protected:
  // KSEA, KPDX, 16L; SUMMA1.OLM, ACTIVATE, EXEC; OLM5 and ILS10R, EXEC.
  void SetUp() override {
    RouteTest::SetUp();
    EnterKseaKpdx16L();
    DepArr(1, false);  // KSEA DEPARTURES
    Lsk(1, false);     // SUMMA1
    Lsk(2, false);     // its OLM transition
    Show(PAGE_RTE);
    Lsk(6, true);  // ACTIVATE
    Exec();
    ASSERT_EQ(S().activeRouteState, RTE1_ACTIVE);
    DepArr(2, true);  // KPDX ARRIVALS
    Lsk(1, false);    // OLM5
    Lsk(1, true);     // ILS10R
    Exec();
    ASSERT_EQ(LegNames(), (Names{"1000", "ELMAA", "SUMMA", "OLM", "KRATR", "TROUT", "----", "RIVRS", "FOXTR",
                                 "RW10R", "1000", "BTG"}));
    ASSERT_EQ(Leg(4).legKind, LEG_STAR) << "OLM5's OLM took over the SID's";
  }

  void DepArr(int row, bool right) {
    Show(PAGE_DEP_ARR_INDEX);
    Tick();
    Lsk(row, right);
    Tick();
  }
  void Exec() {
    Key(FK_EXEC);
    Tick();
  }
  Names LegNames() {
    Names names;
    for (const RouteLeg* leg = FirstLeg(Rte(1).legs); leg != nullptr; leg = leg->next)
      names.emplace_back(leg->discontinuity != 0 ? "----" : leg->name);
    return names;
  }
  const RouteLeg& Leg(int n) { return *FindLeg(Rte(1).legs, static_cast<int16_t>(n)); }
  // Airborne with leg 1 the fix `name`: the legs before it passed, as the
  // guidance removes them.
  void FlyingTo(const std::string& name) {
    S().onGround = 0;
    while (Rte(1).legs != nullptr && std::string(FindLeg(Rte(1).legs, 1)->name) != name) DeleteLeg(Rte(1), 1);
    ASSERT_NE(Rte(1).legs, nullptr) << name;
    FindLeg(Rte(1).legs, 1)->activeFlag = 1;
  }
  // The LEGS page's rows 2, 4, ... as the pilot reads them, up to the end mark.
  Names LegsRows() {
    Show(PAGE_LEGS);
    S().legsRouteShown = 1;
    S().legsPage = 1;
    Names rows;
    for (int r = 2; r <= 10; r += 2) rows.push_back(Row(r));
    return rows;
  }
  // ERASE on the page shown, then the route as it was.
  void ExpectEraseGivesBack(const std::vector<uint8_t>& before) {
    Show(PAGE_LEGS);
    S().legsRouteShown = 1;
    Tick();
    ASSERT_NE(Row(12).find(" < ERASE"), std::string::npos) << Row(12);
    Lsk(6, false);
    Tick();
    EXPECT_EQ(RouteImage(Rte(1)), before);
    EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
    EXPECT_EQ(S().pendingExec, 0);
  }
  // The legs kept from the arrival: route waypoints.
  void ExpectRouteWaypoint(int n) {
    const RouteLeg* leg = FindLeg(Rte(1).legs, static_cast<int16_t>(n));
    ASSERT_NE(leg, nullptr) << "leg " << n;
    EXPECT_EQ(leg->legKind, LEG_WAYPOINT) << leg->name;
    EXPECT_EQ(leg->discontinuity, 0) << "leg " << n;
  }
};

// On the ground DEST KSEA: OLM, where OLM5 joined the SID, stays.
TEST_F(ArrivalRemoval, NewDestinationOnTheGroundKeepsTheJoinFix) {
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Show(PAGE_RTE);
  Type("KSEA");
  Lsk(1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(LegNames(), (Names{"1000", "ELMAA", "SUMMA", "OLM", "----"}));
  ExpectRouteWaypoint(4);
  EXPECT_STREQ(Rte(1).destination, "KSEA");
  EXPECT_STREQ(Rte(1).starName, "");
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  ExpectEraseGivesBack(before);
}

// In the cruise with leg 1 OLM, DEST KSEA: OLM stays the active waypoint, with
// a discontinuity after it; after EXEC the route is still active and flown.
TEST_F(ArrivalRemoval, NewDestinationInFlightKeepsLegOne) {
  FlyingTo("OLM");
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Show(PAGE_RTE);
  Type("KSEA");
  Lsk(1, true);
  EXPECT_EQ(LegNames(), (Names{"OLM", "----"}));
  EXPECT_EQ(Rte(1).legCount, 2);
  ExpectRouteWaypoint(1);
  EXPECT_EQ(FirstLeg(Rte(1).legs) != nullptr && FirstLeg(Rte(1).legs)->activeFlag == 1, true);
  EXPECT_EQ(Row(0), "MOD RTE 1 | 1/2    ");
  const Names rows = LegsRows();
  EXPECT_NE(rows[0].find("OLM"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "#####") << "THEN and boxes: the route goes on from OLM by the pilot's entry";
  ExpectEraseGivesBack(before);

  Show(PAGE_RTE);
  Type("KSEA");
  Lsk(1, true);
  Exec();
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(LegNames(), (Names{"OLM", "----"}));
  Show(PAGE_LEGS);
  EXPECT_NE(Row(12).find("RTE DATA >"), std::string::npos) << Row(12);
  // From OLM to the discontinuity no way is flown: OLM's distance is nil, and
  // the discontinuity stands at OLM so the destination is reckoned from there.
  ASSERT_EQ(Rte(1).legCount, 2);
  EXPECT_FLOAT_EQ(Leg(1).distance, 0.0f);
  EXPECT_DOUBLE_EQ(Leg(2).lat, Leg(1).lat);
}

// A STAR and an approach chosen again after a new destination follow the
// kept fix's discontinuity (one, not a second); an approach that begins at the
// kept fix joins there.
TEST_F(ArrivalRemoval, ArrivalsChosenAfterANewDestinationFollowTheKeptFix) {
  FlyingTo("OLM");
  Show(PAGE_RTE);
  Type("KPDX");
  Lsk(1, true);
  ASSERT_EQ(LegNames(), (Names{"OLM", "----"}));
  Exec();
  DepArr(2, true);
  Lsk(3, false);  // UBG1
  EXPECT_EQ(LegNames(), (Names{"OLM", "----", "UBG"}));
  Lsk(2, true);  // ILS28L
  EXPECT_EQ(LegNames(), (Names{"OLM", "----", "UBG", "----", "COLMB", "RW28L"}));
  Exec();
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);

  FlyingTo("COLMB");
  Show(PAGE_RTE);
  Type("KPDX");
  Lsk(1, true);
  ASSERT_EQ(LegNames(), (Names{"COLMB", "----"}));
  Exec();
  DepArr(2, true);
  Lsk(2, true);  // ILS28L again: COLMB, the fix flown to, is where it begins
  EXPECT_EQ(LegNames(), (Names{"COLMB", "RW28L"}));
  EXPECT_EQ(FindLeg(Rte(1).legs, 1)->activeFlag, 1);
}

// With the discontinuity before RIVRS closed on LEGS and TROUT, the STAR's
// last fix, flown to: a new approach keeps TROUT and RIVRS, where ILS10R
// joined TROUT, and opens the route only behind RIVRS.
TEST_F(ArrivalRemoval, AClosedDiscontinuityStaysClosed) {
  Show(PAGE_LEGS);
  S().legsRouteShown = 1;
  S().legsPage = 2;
  Tick();
  ASSERT_EQ(Row(4), "#####");
  Lsk(3, false);  // RIVRS
  Lsk(2, false);  // onto the discontinuity
  Exec();
  ASSERT_EQ(LegNames(), (Names{"1000", "ELMAA", "SUMMA", "OLM", "KRATR", "TROUT", "RIVRS", "FOXTR", "RW10R", "1000",
                               "BTG"}));
  FlyingTo("TROUT");
  DepArr(2, true);
  Lsk(2, true);  // ILS28L
  EXPECT_EQ(LegNames(), (Names{"TROUT", "RIVRS", "----", "COLMB", "RW28L"}));
}

struct ChoiceCase {
  const char* name;
  bool withoutApproach;    // the approach deleted (and executed) first
  const char* leg1;        // the leg the aircraft flies to, or "" on the ground
  bool star;               // a STAR row (else the approach row) of ARRIVALS or RTE 2
  int arrivalsRow;         // the choice on ARRIVALS; 0: DELETE on the VIA of RTE page 2
  Names after;
};

class ArrivalChoice : public ArrivalRemoval, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  // DELETE on the RTE page 2 row whose VIA names the procedure.
  void DeleteVia(const std::string& via) {
    Show(PAGE_RTE_VIA_TO);
    S().rteRouteShown = 1;
    S().rtePage = 1;
    Tick();
    int row = 0;
    for (int r = 1; r <= 5 && row == 0; ++r)
      if (Row(2 * r).find(via) != std::string::npos) row = r;
    ASSERT_NE(row, 0) << via;
    Key(FK_DEL);
    Lsk(row, false);
  }
};

// A new STAR or approach, or one deleted on RTE page 2, takes out the same
// legs as DEST: leg 1 and the join fix stay. A procedure chosen then follows
// the discontinuity after a kept fix, or joins at the fix when it begins there.
TEST_P(ArrivalChoice, TheLegFlownAndTheJoinFixStay) {
  const ChoiceCase& c = GetParam();
  if (c.withoutApproach) {
    DeleteVia("ILS10R");
    Exec();
  }
  if (c.leg1[0] != '\0') FlyingTo(c.leg1);
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  if (c.arrivalsRow == 0) {
    DeleteVia(c.star ? "OLM5" : "ILS10R");
  } else {
    DepArr(2, true);
    Lsk(c.arrivalsRow, !c.star);
  }
  EXPECT_EQ(LegNames(), c.after);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  if (c.leg1[0] != '\0') { EXPECT_EQ(FindLeg(Rte(1).legs, 1)->activeFlag, 1); }
  ExpectEraseGivesBack(before);
}

const Names kApproach{"RIVRS", "FOXTR", "RW10R", "1000", "BTG"};

Names Then(Names head, const Names& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// ARRIVALS rows: OLM5 1L, UBG1 3L; ILS10R 1R, ILS28L 2R.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrivalChoice,
    ::testing::Values(
        ChoiceCase{"StarDeletedOnTheGround", false, "", true, 0,
                   Then({"1000", "ELMAA", "SUMMA", "OLM", "----"}, kApproach)},
        ChoiceCase{"StarDeletedFlyingToOlm", false, "OLM", true, 0, Then({"OLM", "----"}, kApproach)},
        ChoiceCase{"NewStarFlyingToOlm", false, "OLM", true, 3, Then({"OLM", "----", "UBG", "----"}, kApproach)},
        ChoiceCase{"NewStarFlyingToKratr", false, "KRATR", true, 3,
                   Then({"KRATR", "----", "UBG", "----"}, kApproach)},
        ChoiceCase{"NewStarWithoutApproachFlyingToKratr", true, "KRATR", true, 3, {"KRATR", "----", "UBG"}},
        ChoiceCase{"ApproachDeletedFlyingToRivrs", false, "RIVRS", false, 0, {"RIVRS", "----"}},
        ChoiceCase{"SameApproachFlyingToRivrs", false, "RIVRS", false, 1, kApproach},
        ChoiceCase{"NewApproachFlyingToRivrs", false, "RIVRS", false, 2, {"RIVRS", "----", "COLMB", "RW28L"}},
        ChoiceCase{"NewApproachFlyingToFoxtr", false, "FOXTR", false, 2, {"FOXTR", "----", "COLMB", "RW28L"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace arrival_removal_test
