#include <gtest/gtest.h>

#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/route/holds/hold_entries.h"
#include "fmcore/route/holds/hold_queries.h"
#include "fmcore/cdu/page_rebuild.h"
#include "legs_fixture.h"

namespace {

// The hold BTG of RTE 1 (KSEA-KPDX, SEA OLM BTG) made with HOLD AT on LEGS: the
// HOLD page shows it as a modification.
class HoldPage : public LegsTest {
 protected:
  void SetUp() override {
    M().aircraftPosition = {};
    LegsTest::SetUp();
    Key(FK_HOLD);
    Enter("BTG", 6);
    Lsk(3, false);
    ASSERT_EQ(M().PageId, PAGE_HOLD);
  }
  RouteLeg& H() { return *FindHold(Rte(1), 1); }
};

TEST_F(HoldPage, ANewHoldReadsItsFixCourseTimeAndPrompts) {
  EXPECT_EQ(Row(0), "MOD RTE 1 HOLD | 1/1    ");
  EXPECT_EQ(Row(1), " FIX | SPD/TGT ALT");
  EXPECT_EQ(Row(2), "BTG | ---/-----");
  EXPECT_EQ(Row(3), " QUAD/RADIAL | FIX ETA");
  EXPECT_EQ(Row(4), "- - / - - -");
  EXPECT_EQ(Row(5), " INBD CRS/DIR | EFC TIME");
  EXPECT_EQ(Row(6), "150\xB0/R TURN | - - - - z");
  EXPECT_EQ(Row(7), " LEG TIME | HOLD AVAIL");
  EXPECT_EQ(Row(8), " 1.0 MIN");
  EXPECT_EQ(Row(9), " LEG DIST | BEST SPEED");
  EXPECT_EQ(Row(10), "  - -.-");
  EXPECT_EQ(Row(12), " < ERASE");
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);

  Key(FK_EXEC);
  RebuildCduPage(M());
  EXPECT_EQ(Row(0), "ACT RTE 1 HOLD | 1/1    ");
  EXPECT_EQ(Row(12), " < NEXT HOLD");
}

TEST_F(HoldPage, EntriesChangeTheShownHold) {
  struct Case {
    const char* entry;
    int row;
    bool right;
    int shownRow;
    const char* shown;
  };
  const Case cases[] = {
      {"NE/045", 2, false, 4, "NE/045\xB0"},
      {"090/L", 3, false, 4, "W/270\xB0"},
      {"2359", 3, true, 6, "090\xB0/L TURN | 2359 z"},
      {"1.5", 4, false, 8, " 1.5 MIN"},
      {"12.5", 5, false, 10, "12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry, c.row, c.right);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Row(c.shownRow), c.shown);
  }
  EXPECT_EQ(H().holdInboundCourse, 90);
  EXPECT_EQ(H().holdTurnLeft, 1);
  EXPECT_EQ(H().holdQuadrant, QUAD_W);
  EXPECT_FLOAT_EQ(H().holdLegTime, 0.0f);  // the distance cleared it
  EXPECT_EQ(Row(8), "  -.-");
}

TEST_F(HoldPage, QuadRadialSetsTheInboundCourse) {
  Enter("NE/045", 2);
  EXPECT_EQ(H().holdRadial, 45);
  EXPECT_EQ(H().holdQuadrant, QUAD_NE);
  EXPECT_EQ(H().holdInboundCourse, 225);
  Enter("180", 2);
  EXPECT_EQ(H().holdQuadrant, QUAD_S);
  EXPECT_EQ(H().holdInboundCourse, 0);
  Enter("N/090", 2);
  EXPECT_EQ(H().holdQuadrant, QUAD_E);  // the letters only count for the form
}

TEST_F(HoldPage, WrongFormsAndDeleteAreRefusedAndLeaveTheHold) {
  struct Case {
    const char* entry;
    int row;
    bool right;
    const char* message;
  };
  const Case cases[] = {
      {"360", 2, false, "INVALID ENTRY"},  {"S/36", 2, false, "INVALID ENTRY"},
      {"X/090", 2, false, "INVALID ENTRY"}, {"DELETE", 2, false, "INVALID DELETE"},
      {"360/L", 3, false, "INVALID ENTRY"}, {"DELETE", 3, false, "INVALID DELETE"},
      {"2360", 3, true, "INVALID ENTRY"},   {"123", 3, true, "INVALID ENTRY"},
      {"12345", 3, true, "INVALID ENTRY"},  {"10", 4, false, "INVALID ENTRY"},
      {"0.9", 4, false, "INVALID ENTRY"},   {"1.", 4, false, "INVALID ENTRY"},
      {"1.50", 4, false, "INVALID ENTRY"},  {"100", 5, false, "INVALID ENTRY"},
      {"DELETE", 5, false, "INVALID DELETE"},
  };
  const auto before = RouteImage(Rte(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry, c.row, c.right);
    EXPECT_EQ(MessageThenClear(), c.message);
    Clear();  // the refused text came back: gone too
  }
  EXPECT_EQ(RouteImage(Rte(1)), before);
}

TEST_F(HoldPage, TenthsAndQuadrantHelpers) {
  EXPECT_TRUE(IsTenthsEntry("1.5", 3));
  EXPECT_TRUE(IsTenthsEntry("15", 3));
  EXPECT_TRUE(IsTenthsEntry(".5", 3));
  EXPECT_FALSE(IsTenthsEntry("1.", 3));
  EXPECT_FALSE(IsTenthsEntry("1.50", 4));
  EXPECT_FALSE(IsTenthsEntry("1.5.", 4));
  EXPECT_FALSE(IsTenthsEntry("", 3));
  const int32_t table[][2] = {{0, QUAD_N},    {22, QUAD_N},   {23, QUAD_NE},  {67, QUAD_NE},  {68, QUAD_E},
                              {157, QUAD_SE}, {158, QUAD_S},  {247, QUAD_SW}, {292, QUAD_W},  {293, QUAD_NW},
                              {337, QUAD_NW}, {338, QUAD_N},  {359, QUAD_N},  {360, QUAD_NONE}, {-1, QUAD_NONE}};
  for (const auto& row : table) EXPECT_EQ(QuadrantOfRadial(row[0]), row[1]) << row[0];
}

TEST_F(HoldPage, NextHoldOffersHoldAtAgainAndTheHoldsPageThrough) {
  Key(FK_EXEC);
  Lsk(6, false);  // NEXT HOLD
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(S().holdAtPending, 1);
  Enter("SUMMA", 6);
  Lsk(2, false);
  EXPECT_EQ(Names(), "SEA SUMMA SUMMA ---- OLM BTG BTG");
  EXPECT_EQ(Row(0), "MOD RTE 1 HOLD | 1/2    ");
  EXPECT_EQ(Row(2), "SUMMA | ---/-----");
  Key(FK_NEXT_PAGE);
  RebuildCduPage(M());
  EXPECT_EQ(Row(0), "MOD RTE 1 HOLD | 2/2    ");
  EXPECT_EQ(Row(2), "BTG | ---/-----");
}

TEST_F(HoldPage, AHoldNumberBeyondTheHoldsShowsTheFirst) {
  S().holdShown = 5;
  RebuildCduPage(M());
  EXPECT_EQ(Row(0), "MOD RTE 1 HOLD | 1/1    ");
  EXPECT_EQ(S().holdShown, 1);
  // Erased: no hold is left and the page goes back to LEGS.
  Lsk(6, false);
  RebuildCduPage(M());
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(S().holdAtPending, 0);
}

TEST_F(HoldPage, ExitHoldIsOfferedOnTheFlownHoldOnly) {
  Key(FK_EXEC);
  EXPECT_EQ(Row(12), " < NEXT HOLD");  // BTG's hold is not the active leg
  // A hold at the present position is the active leg.
  S().onGround = 0;
  S().fmcLat = 47.4;
  S().fmcLon = -122.3;
  Key(FK_HOLD);
  Lsk(6, false);
  ASSERT_EQ(M().PageId, PAGE_LEGS);
  Lsk(6, true);  // PPOS
  ASSERT_EQ(M().PageId, PAGE_HOLD);
  Key(FK_EXEC);
  RebuildCduPage(M());
  EXPECT_EQ(Row(2), "N47W122 | ---/-----");
  EXPECT_EQ(Row(12), " < NEXT HOLD | EXIT HOLD > ");
  Type("X");
  Lsk(6, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Clear();
  Lsk(6, true);
  EXPECT_EQ(FindHold(Rte(1), 1)->holdExitArmed, 1);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(Row(12), " < ERASE | EXIT ARMED ");
}


TEST_F(HoldPage, AHoldNumberBeyondThreeHoldsShowsTheFirstOfThree) {
  // SUMMA on line 2 and UBG at the end of the route join BTG's hold.
  OpenLegs();
  S().holdAtPending = 1;
  Enter("SUMMA", 6);
  Lsk(2, false);
  OpenLegs();
  S().holdAtPending = 1;
  Enter("UBG", 6);
  S().legsPage = Rte(1).legCount / 5 + 1;
  Lsk(Rte(1).legCount % 5 + 1, false);
  ASSERT_EQ(Names(), "SEA SUMMA SUMMA ---- OLM BTG BTG UBG UBG");
  ASSERT_EQ(CountHolds(Rte(1)), 3);
  S().holdShown = 5;
  RebuildCduPage(M());
  EXPECT_EQ(Row(0), "MOD RTE 1 HOLD | 1/3    ");
  EXPECT_EQ(S().holdShown, 1);
  EXPECT_EQ(Row(2), "SUMMA | ---/-----");
}

// SPD/TGT ALT (1R) on the executed hold: entries build the constraint up, the
// first one starts the modification, an empty scratchpad copies the
// constraint down as it would be typed, and DELETE takes it away.
TEST_F(HoldPage, SpeedAndAltitudeEntriesAndTheirCopyDown) {
  Key(FK_EXEC);
  ASSERT_EQ(S().activeRouteState, RTE1_ACTIVE);
  // Nothing to copy down yet, nothing to delete: no modification either.
  Lsk(1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(M().scratchpadLength, 0);
  Enter("DELETE", 1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  Enter("ABC", 1, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Clear();
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);

  struct Case {
    const char* entry;
    const char* copyDown;  // what an empty 1R then writes (transition altitude 18000)
  };
  const Case cases[] = {
      {"250/", "250/"},
      {"12000", "250/12000"},  // the speed stays
      {"FL200A", "250/FL200A"},
      {"240B120A", "250/240B12000A"},
      {"230/9000B", "230/9000B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry, 1, true);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
    EXPECT_NE(Row(2), "BTG | ---/-----");
    Lsk(1, true);
    EXPECT_EQ(Scratchpad(), c.copyDown);
    EXPECT_EQ(M().scratchpadLength, static_cast<int32_t>(std::string(c.copyDown).size()));
    Clear();
  }
  Enter("DELETE", 1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(H().constraintFlags, NO_CONSTRAINT);
  EXPECT_EQ(Row(2), "BTG | ---/-----");
  Lsk(1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(M().scratchpadLength, 0);
}

// On an active route already modified EXIT HOLD only arms the exit: the
// backup keeps the route from before the first change, and ERASE takes both
// the change and the armed exit away.
TEST_F(HoldPage, ExitHoldOnARouteAlreadyModifiedOnlyArmsTheExit) {
  Key(FK_EXEC);
  S().onGround = 0;
  S().fmcLat = 47.4;
  S().fmcLon = -122.3;
  Key(FK_HOLD);
  Lsk(6, false);  // NEXT HOLD: HOLD AT again
  Lsk(6, true);   // PPOS
  Key(FK_EXEC);
  RebuildCduPage(M());
  ASSERT_EQ(Row(2), "N47W122 | ---/-----");
  ASSERT_EQ(H().activeFlag, 1);
  ASSERT_FLOAT_EQ(H().holdLegTime, 1.0f);

  Enter("2.5", 4);  // the first change: the route becomes MOD
  ASSERT_EQ(S().activeRouteState, RTE1_MODIFIED);
  const auto backup = RouteImage(M().Route(ROUTE_MOD_BACKUP));
  EXPECT_EQ(Row(12), " < ERASE | EXIT HOLD > ") << "offered on the modified route too";
  Lsk(6, true);
  EXPECT_EQ(H().holdExitArmed, 1);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(RouteImage(M().Route(ROUTE_MOD_BACKUP)), backup) << "no second start";
  EXPECT_EQ(Row(12), " < ERASE | EXIT ARMED ");

  Lsk(6, false);  // ERASE
  RebuildCduPage(M());
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(H().holdExitArmed, 0);
  EXPECT_FLOAT_EQ(H().holdLegTime, 1.0f);
  EXPECT_EQ(Row(12), " < NEXT HOLD | EXIT HOLD > ");
}

}  // namespace
