/*
 * Types entries into the RTE page and checks what reaches the route, the performance data and the
 * scratchpad. The tests cover accepted entries, refused ones that must leave the route untouched,
 * and entries whose effect depends on whether the route is active and the aircraft is on the
 * ground. Enter types into the scratchpad and presses a line-select key, while a bare Lsk uses
 * whatever the scratchpad holds: empty, it copies the field down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "route_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class RteEntries : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    Show(PAGE_RTE);
    S().rteRouteShown = 1;
  }
  void Enter(const char* text, int row, bool right) {
    Type(text);
    Lsk(row, right);
  }
};

TEST_F(RteEntries, OriginFillsOriginAndFromPointAndStartsANewRoute) {
  // A destination and two legs are put in first, so that the checks below can see the origin entry
  // wipe them.
  Enter("KPDX", 1, true);
  procstest::MakeRoute(Rte(1), {"SEA", "OLM"});
  Enter("KSEA", 1, false);
  EXPECT_STREQ(Rte(1).origin, "KSEA");
  EXPECT_STREQ(Rte(1).destination, "");
  EXPECT_EQ(Rte(1).legCount, 0);
  EXPECT_NEAR(Rte(1).originLat, 47.46, 0.01);
  EXPECT_EQ(Rte(1).fromLat, Rte(1).originLat);
  EXPECT_EQ(Cell(4, 0), "  - - - - -");
  Lsk(1, false);
  EXPECT_EQ(Scratchpad(), "KSEA");
}

struct RefusedCase {
  const char* entry;
  int row;
  bool right;
  const char* message;
};

// Malformed text and unknown names get different messages. "37" and "00" lie outside runway
// numbers 01 to 36 and are invalid, whereas "36R" is well formed and fails only in the lookup for
// KSEA.
const RefusedCase kRefused[] = {
    {"DELETE", 1, false, "INVALID DELETE"}, {"KSE", 1, false, "INVALID ENTRY"},
    {"ZZZZ", 1, true, "NOT IN DATABASE"},  {"RW3", 2, false, "INVALID ENTRY"},
    {"37", 2, false, "INVALID ENTRY"},     {"00", 2, false, "INVALID ENTRY"},
    {"36R", 2, false, "NOT IN DATABASE"},  {"UA-12", 2, true, "INVALID ENTRY"},
    {"ABCDEFGHIJK", 2, true, "INVALID ENTRY"}, {"SEA.PDX", 3, true, "INVALID ENTRY"},
};

// The parameter comes through WithParamInterface because RteEntries already derives from a gtest
// fixture; TestWithParam would bring in a second Test base.
class RteRefused : public RteEntries, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RteRefused, ARefusedEntryChangesNothing) {
  const RefusedCase& c = GetParam();
  Enter("KSEA", 1, false);
  // Taken after KSEA is in, so the comparison covers a route that has an origin to lose.
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Enter(c.entry, c.row, c.right);
  EXPECT_EQ(Scratchpad(), c.message);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  // The flight number is kept in the FMC state, not in the route, so the image comparison would
  // miss a change to it.
  EXPECT_STREQ(S().flightNumber, "");
}

INSTANTIATE_TEST_SUITE_P(Table, RteRefused, ::testing::ValuesIn(kRefused));

TEST_F(RteEntries, RunwayFormsGiveTheDesignatorAndTheFarEndAsFromPoint) {
  Enter("KSEA", 1, false);
  // A short entry gains the "RW" prefix and a full one is stored as typed. Each entry also
  // replaces the runway before it.
  for (const auto& [entry, stored] : {std::pair{"16L", "RW16L"}, {"RW16L", "RW16L"}, {"RW16C", "RW16C"}}) {
    Enter(entry, 2, false);
    EXPECT_STREQ(Rte(1).departureRunway, stored) << entry;
  }
  Enter("16L", 2, false);
  EXPECT_EQ(std::string(Rte(1).originRunway.runway), "16L");
  // 11901 ft is 1.96 nm: the far end lies that far south of the threshold.
  const double nm = std::hypot((Rte(1).fromLat - 47.4638) * 60.0,
                               (Rte(1).fromLon + 122.3079) * 60.0 * std::cos(47.45 * 3.14159265 / 180));
  EXPECT_NEAR(nm, 11901 / 6076.12, 0.02);
  // The distance above carries no direction; this check puts the far end south of the threshold,
  // as runway 16 points.
  EXPECT_LT(Rte(1).fromLat, 47.4638);
  Lsk(2, false);
  EXPECT_EQ(Scratchpad(), "16L");
}

TEST_F(RteEntries, RunwayOnTheActiveRouteStoresTheDesignatorInTheTakeoffRunway) {
  BuildActiveRoute();
  // Speeds are set by hand so that their clearing shows: the sum goes from 285 to 0 with the new
  // runway.
  M().perfAct.v1 = 140;
  M().perfAct.vr = 145;
  Enter("RW16R", 2, false);
  EXPECT_STREQ(M().perfAct.takeoffRunway, "16R");
  EXPECT_EQ(M().perfAct.v1 + M().perfAct.vr, 0);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
}

TEST_F(RteEntries, SidNotServingTheRunway) {
  Enter("KSEA", 1, false);
  // The SID name is written straight into the route, so the runway entry finds a SID already
  // chosen and has to be checked against it.
  std::strcpy(Rte(1).sidName, "MTN2");
  Enter("16L", 2, false);
  EXPECT_EQ(Scratchpad(), "RUNWAY N/A FOR SID");
  EXPECT_STREQ(Rte(1).departureRunway, "");
}

TEST_F(RteEntries, OriginOfTheActiveRouteOnTheGroundDeactivatesInTheAirIsRefused) {
  BuildActiveRoute();
  S().onGround = 0;
  Enter("KPDX", 1, false);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  // The message only covers the entry. Clearing it brings KPDX back, and the press of 1L below
  // uses that text without retyping.
  Key(FK_CLR);
  EXPECT_EQ(Scratchpad(), "KPDX");
  S().onGround = 1;
  Lsk(1, false);
  EXPECT_EQ(S().activeRouteState, ROUTE_STATE_NONE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(S().modBackupValid, 0);
  // The title has lost its ACT: the route is now an inactive one.
  EXPECT_EQ(Row(0), "RTE 1 | 1/2    ");
}

TEST_F(RteEntries, DestinationInTheAirRemovesTheArrivalAndKeepsTheRest) {
  BuildActiveRoute();
  S().onGround = 0;
  // The approach behind a discontinuity, as ARRIVALS puts one that does not
  // begin at the route's last fix.
  AppendLeg(Rte(1), 0.0, 0.0, 0, "temp")->discontinuity = 1;
  AppendLeg(Rte(1), 45.6, -122.7, 0, "RIVRS")->legKind = LEG_APPROACH;
  AppendLeg(Rte(1), 45.59, -122.62, 0, "RW10R")->legKind = LEG_RUNWAY;
  // KPDX is already the destination, yet entering it again still counts as a new entry and takes
  // the approach and runway legs off.
  Enter("KPDX", 1, true);
  EXPECT_EQ(procstest::LegNames(Rte(1)), (std::vector<std::string>{"SEA", "OLM", "BTG"}));
  EXPECT_EQ(Row(0), "MOD RTE 1 | 1/2    ");
  EXPECT_EQ(Rte(1).destElevation, 31);
}

TEST_F(RteEntries, FlightNumberIsOneForBothRoutes) {
  Enter("UA123", 2, true);
  EXPECT_STREQ(S().flightNumber, "UA123");
  // The number was entered with route 1 shown; route 2 has to display the same one.
  S().rteRouteShown = 2;
  EXPECT_EQ(Cell(4, 4), "UA123 ");
  Lsk(2, true);
  EXPECT_EQ(Scratchpad(), "UA123");
  Key(FK_CLR_ALL);
  Enter("DELETE", 2, true);
  EXPECT_STREQ(S().flightNumber, "");
}

TEST_F(RteEntries, CompanyRouteLoadsByNameAndAnUnknownNameEmptiesTheRoute) {
  WriteFile("Marovan Didededivod/navdata/FlightPlans/SEAPDX1.rte",
            avtest::ReadFileBytes(avtest::SourceDir() / "data" / "flightplans" /
                                  "company" / "SEAPDX1.rte"));
  Enter("SEAPDX1", 3, true);
  EXPECT_STREQ(Rte(1).origin, "KSEA");
  EXPECT_STREQ(Rte(1).destination, "KPDX");
  EXPECT_GT(Rte(1).legCount, 0);
  EXPECT_STREQ(Rte(1).coRouteName, "SEAPDX1");
  EXPECT_EQ(Cell(6, 4), " SEAPDX1");
  // An unknown name gives no message: the route is emptied and the name stays in the CO ROUTE
  // field.
  Enter("NO-FILE", 3, true);
  EXPECT_EQ(Rte(1).legCount, 0);
  EXPECT_STREQ(Rte(1).origin, "");
  EXPECT_STREQ(Rte(1).coRouteName, "NO-FILE");
  EXPECT_EQ(Scratchpad(), "");
}

TEST_F(RteEntries, CompanyRouteOfTheActiveRouteInTheAir) {
  BuildActiveRoute();
  S().onGround = 0;
  Enter("DELETE", 3, true);
  EXPECT_EQ(Scratchpad(), "INVALID DELETE");
  // The refused DELETE leaves the route active, without turning it into a modification.
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
}

}  // namespace
