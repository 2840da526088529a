#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/route/rte_via_to/airway_splices.h"
#include "rte_via_to_fixture.h"

namespace {

using RteViaTo = ViaToTest;

TEST_F(RteViaTo, EmptyRouteShowsOneEntryRow) {
  EXPECT_EQ(Row(0), "RTE 1 | 2/2    ");
  EXPECT_EQ(Row(1), "  VIA | TO  ");
  EXPECT_EQ(Row(2), "  - - - - - |   - - - - -");
  for (int r = 3; r <= 10; ++r) EXPECT_EQ(Row(r), "") << r;
  EXPECT_EQ(Row(12), " < RTE 2 | ACTIVATE > ");
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(M().PageId, PAGE_RTE);
}

TEST_F(RteViaTo, AnAirwayFromAFixToItsEnd) {
  To("OLM", 1);
  ASSERT_EQ(Names(), "OLM");
  // The other OLM is more than 700 nm away: no choice is asked for.
  EXPECT_EQ(M().PageId, PAGE_RTE_VIA_TO);
  EXPECT_EQ(Row(2), "  - - - - - | OLM  ");

  Via("J50", 2);
  EXPECT_EQ(Names(), "OLM J50@OLM");
  EXPECT_EQ(Row(3), "THEN");
  EXPECT_EQ(Row(4), " J50 | #####");
  To("UBG", 2);
  EXPECT_EQ(Names(), "OLM UBG");
  EXPECT_EQ(Leg(2).legKind, LEG_AIRWAY);
  EXPECT_STREQ(Leg(2).via, "J50");
  EXPECT_EQ(Row(4), " J50 | UBG  ");
  EXPECT_EQ(Row(6), "  - - - - - | - - - - -  ");
  // A copy-down of the airway's end, then VIA DIRECT takes the airway out.
  Lsk(2, true);
  EXPECT_EQ(Scratchpad(), "UBG");
  EXPECT_EQ(S().copiedLegFromRte1, 1);
  Key(FK_CLR_ALL);
  Via("DIRECT", 2);
  EXPECT_EQ(Names(), "OLM");
  EXPECT_EQ(Scratchpad(), "");
}

TEST_F(RteViaTo, ANewEndOfASectionAndItsRemoval) {
  To("PAE", 1);
  Lsk(1, false);
  Via("V23", 2);
  To("OLM", 2);
  ASSERT_EQ(Names(), "PAE SEA OLM");
  To("BTG", 2);  // the section now ends further on
  ASSERT_EQ(Names(), "PAE SEA OLM BTG");
  EXPECT_EQ(Leg(2).procLat, Leg(4).procLat);
  EXPECT_EQ(Row(4), " V23 | BTG  ");
  Via("DELETE", 2);
  EXPECT_EQ(Names(), "PAE");
}

TEST_F(RteViaTo, TwoAirwaysMeetingAtACommonFix) {
  To("PAE", 1);
  Lsk(1, false);
  Via("V23", 2);
  Via("V4", 3);
  EXPECT_EQ(Names(), "PAE SEA V4@SEA");
  To("YKM", 3);
  EXPECT_EQ(Names(), "PAE SEA ELN YKM");
  EXPECT_EQ(Row(4), " V23 | SEA  ");
  EXPECT_EQ(Row(6), " V4 | YKM  ");
}

// The fix where two airways meet used to be left out when it was the second fix
// of a pair of the previous airway: SEA ELN HQM, never passing YKM.
TEST_F(RteViaTo, TheFixWhereTheAirwaysMeetIsFlown) {
  To("SEA", 1);
  Lsk(1, false);  // the VORTAC
  Via("V4", 2);
  Via("W10", 3);
  EXPECT_EQ(Names(), "SEA ELN YKM W10@YKM");
  To("HQM", 3);
  EXPECT_EQ(Names(), "SEA ELN YKM HQM");
}

TEST_F(RteViaTo, AirwaysCrossingWithoutACommonFix) {
  To("SEA", 1);
  Lsk(1, false);
  Via("V23", 2);
  Via("W10", 3);
  ASSERT_EQ(Names(), "SEA OLM XW1 W10@YKM");
  const RouteLeg& x = Leg(3);
  EXPECT_NEAR(x.lat, 46.831, 0.001);
  EXPECT_NEAR(x.lon, -122.866, 0.001);
  EXPECT_TRUE(IsAirwayCrossing(x));
  EXPECT_STREQ(x.via, "V23");
  EXPECT_EQ(x.procLat, Leg(2).procLat);
  // The crossing's copy-down is its position.
  Lsk(2, true);
  EXPECT_EQ(Scratchpad(), "N4649.8W12252.0");
  Key(FK_CLR_ALL);
  To("HQM", 3);
  EXPECT_EQ(Names(), "SEA OLM XW1 HQM");
}

// A TO beyond the crossing in the airway's order used to keep nothing: the join
// leg holds the first fix past the crossing, which is not yet in the route.
TEST_F(RteViaTo, ToTheFixBeyondAComputedCrossing) {
  To("SEA", 1);
  Lsk(1, false);
  Via("V23", 2);
  Via("W10", 3);
  To("YKM", 3);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Names(), "SEA OLM XW1 YKM");
}

TEST_F(RteViaTo, RefusedEntries) {
  To("SEA", 1);
  Lsk(1, false);
  const struct {
    const char* what;
    bool via;
    int row;
    const char* entry;
    const char* message;
  } cases[] = {
      {"VIA on row 1", true, 1, "V23", "INVALID ENTRY"},
      {"not an airway name", true, 2, "V-23", "INVALID ENTRY"},
      {"six characters", true, 2, "V23456", "INVALID ENTRY"},
      {"not in the file", true, 2, "Q99", "NOT IN DATABASE"},
      {"airway not holding the fix", true, 2, "J50", "INVALID ENTRY"},
      {"TO DELETE on a row with a TO", false, 1, "DELETE", "INVALID DELETE"},
      {"ident counted as no place", false, 2, "ZZZ", "NOT IN DATABASE"},
  };
  for (const auto& c : cases) {
    const auto before = RouteImage(Rte(1));
    Type(c.entry);
    Lsk(c.row, !c.via);
    EXPECT_EQ(MessageThenClear(), c.message) << c.what << " [" << Names() << "]";
    EXPECT_EQ(RouteImage(Rte(1)), before) << c.what;
  }
  // On a join awaiting its end: a second VIA of the same airway, VIA DELETE, TO
  // its own join fix, and the TO key without an entry.
  Via("V23", 2);
  const auto withJoin = RouteImage(Rte(1));
  Via("V23", 3);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Via("DELETE", 2);
  EXPECT_EQ(MessageThenClear(), "INVALID DELETE");
  To("SEA", 2);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Lsk(2, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  EXPECT_EQ(RouteImage(Rte(1)), withJoin);
  // J5 holds no line of J50 and not OLM.
  To("OLM", 2);
  Via("J5", 3);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  // A dot entry stays in the scratchpad without a message.
  Type(".VEC/160/L/H");
  Lsk(3, true);
  EXPECT_EQ(Scratchpad(), ".VEC/160/L/H");
  EXPECT_EQ(S().messageShown, 0);
}

TEST_F(RteViaTo, EditsOfTheActiveRouteAreAModification) {
  To("SEA", 1);
  Lsk(1, false);
  To("OLM", 2);
  Activate();
  ASSERT_EQ(S().activeRouteState, RTE1_ACTIVE);
  const auto before = RouteImage(Rte(1));
  Via("V23", 3);
  To("BTG", 3);
  EXPECT_EQ(Names(), "SEA OLM BTG");
  EXPECT_EQ(Row(0), "MOD RTE 1 | 2/2    ");
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(Row(12), " < ERASE | PERF INIT > ");
  Lsk(6, false);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);

  // A waypoint on row 1 becomes the active leg, with a direct-to to it.
  To("BTG", 1);
  EXPECT_EQ(Names(), "BTG ---- SEA OLM");
  EXPECT_EQ(Leg(1).activeFlag, 1);
  EXPECT_EQ(M().fromPointRequest, 1);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
}

// The previous airway's fixes were trimmed "until the first is the join fix"
// with no stop: a join fix not on that airway ran off the end of the list.
TEST_F(RteViaTo, JoinFixNotOnThePreviousAirwayMeetsNothing) {
  AppendLeg(Rte(1), 47.4354, -122.3097, 116.8f, "SEA");
  RouteLeg* join = AppendLeg(Rte(1), 47.0, -121.0, 0.0f, "NOWHR");
  join->legKind = LEG_AIRWAY_JOIN;
  std::strcpy(join->via, "V23");
  RouteRecord w4{};
  ClearRoute(w4);
  ReadAirway(M().navDb, "V4", w4, FindAirwayLine(M().navDb, "V4"));
  ASSERT_EQ(w4.legCount, 3);
  const auto before = RouteImage(Rte(1));
  EXPECT_EQ(InsertAirwayToIntersection(M().navDb, Rte(1), join, w4, 0), AIRWAY_NOT_DONE);
  EXPECT_EQ(InsertAirwayToIntersection(M().navDb, Rte(1), join, w4, 1), AIRWAY_NOT_DONE);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  ClearRoute(w4);
}

}  // namespace
