/*
 * Plays the HOLD AT entry on the LEGS page key by key and checks the legs, the hold's fields and
 * the page state that result. The HOLD key offers the entry, 6L takes the fix and puts HOLD AT
 * with its name in the scratchpad, and a line key then places the hold and opens the HOLD page.
 * Present position and a picked-up leg skip the line choice. Other cases cover the hold lookups, a
 * full route and the inactive route.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/route/holds/hold_queries.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/state/record_defaults.h"
#include "legs_fixture.h"

namespace {

// RTE 1 KSEA-KPDX (SEA, OLM, BTG) active, LEGS shown, the aircraft on the ground
// at 0 ft heading north.
class Holds : public LegsTest {
 public:
  using LegsTest::Enter;
  using RouteTest::Lsk;
  using RouteTest::Rte;
  using RouteTest::S;

 protected:
  void SetUp() override {
    M().aircraftPosition = {};
    LegsTest::SetUp();
  }
  // The same start again, within one test.
  void Restart() {
    // Every route record is emptied, not just route 1, so that legs from the previous pass of a
    // loop cannot show up in the next one.
    for (RouteRecord& route : M().routes) ClearRoute(route);
    SetFmcStateDefaults(S());
    S().onGround = 1;
    M().aircraftPosition = {};
    Key(FK_CLR_ALL);
    BuildActiveRoute(1);
    OpenLegs();
  }
  // Needs a shown route without holds: once there is one, the HOLD key opens the HOLD page and the
  // LEGS check fails. Tests that add a second hold therefore set holdAtPending themselves. A
  // failing ASSERT leaves only this helper, not the test that called it.
  void OfferHoldAt() {
    Key(FK_HOLD);
    ASSERT_EQ(M().PageId, PAGE_LEGS);
    ASSERT_EQ(S().holdAtPending, 1);
  }
  // The row is the LEGS line that receives the hold, counted from 1; the fix itself always goes in
  // at 6L first.
  void HoldAt(const std::string& fix, int row) {
    OfferHoldAt();
    Enter(fix, 6);
    ASSERT_EQ(Scratchpad(), "HOLD AT " + fix);
    Lsk(row, false);
  }
  void Airborne(double feet) {
    S().onGround = 0;
    // The position keeps its altitude in metres: 14000 ft becomes 4267.2.
    M().aircraftPosition.altitudeM = feet * 0.3048;
  }
  // Lists the first five holds in route order, each name followed by a semicolon. Numbers past the
  // last hold yield null and add nothing.
  std::string HoldNames() {
    std::string names;
    for (int i = 1; i <= 5; ++i)
      if (const RouteLeg* hold = FindHold(Rte(1), i)) names += std::string(hold->name) + ";";
    return names;
  }
};

TEST_F(Holds, HoldKeyOnARouteWithoutHoldsOffersHoldAtOnLegs) {
  Show(PAGE_RTE);
  OfferHoldAt();
  RebuildCduPage(M());
  EXPECT_EQ(Row(11), "HOLD AT");
  EXPECT_EQ(Row(12), "##### | PPOS > ");
}

TEST_F(Holds, HoldAtAFixOfTheRouteAddsTheHoldBehindItAndOpensTheHoldPage) {
  HoldAt("BTG", 3);
  EXPECT_EQ(Names(), "SEA OLM BTG BTG");
  // The new hold is leg 4, right behind BTG as leg 3. Its course is 170.0 less 19.8, or 150.2,
  // kept as the whole degree 150.
  const RouteLeg& hold = Leg(4);
  EXPECT_EQ(hold.isHold, 1);
  // OLM-BTG is 170.0 true; the model puts 19.8 east at OLM.
  EXPECT_EQ(hold.holdInboundCourse, 150);
  EXPECT_EQ(hold.holdTurnLeft, 0);
  EXPECT_FLOAT_EQ(hold.holdLegTime, 1.0f);
  EXPECT_FLOAT_EQ(hold.holdLegDistance, 0.0f);
  // The value of a hold that has no EFC time entered yet.
  EXPECT_EQ(hold.holdEfcTime, -24);
  EXPECT_FLOAT_EQ(hold.navFrequency, Leg(3).navFrequency);
  EXPECT_EQ(M().PageId, PAGE_HOLD);
  EXPECT_EQ(S().holdShown, 1);
  EXPECT_EQ(S().holdRouteShown, 1);
  EXPECT_EQ(S().holdAtPending, 0);
  EXPECT_EQ(S().holdAtFixEntered, 0);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(Scratchpad(), "");
  // The work route must be left empty once the change is done.
  EXPECT_EQ(M().Route(ROUTE_LEGS_WORK).legCount, 0);

  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  // The same fix again: it already has its hold.
  OpenLegs();
  // Set by hand because the route now has a hold, so the HOLD key would no longer offer HOLD AT.
  S().holdAtPending = 1;
  Enter("BTG", 6);
  Lsk(3, false);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  EXPECT_EQ(Names(), "SEA OLM BTG BTG");
}

TEST_F(Holds, HoldAtAFixOutsideTheRouteOnALineTakesTheFixItsHoldAndADiscontinuity) {
  HoldAt("SUMMA", 2);
  EXPECT_EQ(Names(), "SEA SUMMA SUMMA ---- OLM BTG");
  EXPECT_EQ(Leg(2).isHold, 0);
  EXPECT_EQ(Leg(3).isHold, 1);
  // SEA-OLM's course made magnetic at SEA.
  EXPECT_EQ(Leg(3).holdInboundCourse, 201);
  EXPECT_EQ(M().PageId, PAGE_HOLD);

  // A second hold behind BTG counts as hold 2.
  OpenLegs();
  S().holdAtPending = 1;
  Enter("BTG", 6);
  Lsk(3, false);  // leg 3 is the SUMMA hold: BTG is found in the route all the same
  EXPECT_EQ(Names(), "SEA SUMMA SUMMA ---- OLM BTG BTG");
  EXPECT_EQ(CountHolds(Rte(1)), 2);
  EXPECT_EQ(S().holdShown, 2);
  EXPECT_EQ(HoldNames(), "SUMMA;BTG;");
}

TEST_F(Holds, HoldAtOnTheEntryLineAppendsTheFixAndItsHold) {
  HoldAt("UBG", 4);
  EXPECT_EQ(Names(), "SEA OLM BTG UBG UBG");
  EXPECT_EQ(Leg(5).isHold, 1);
  EXPECT_EQ(S().holdShown, 1);
}

// Picking up a leg records its route and number. 6L then uses that leg directly, without a fix
// search or a line choice, and clears the record.
TEST_F(Holds, HoldAtAPickedUpLegCopiesItBehindItself) {
  Lsk(3, false);  // picks BTG up
  ASSERT_EQ(S().copiedLegFromRte1, 1);
  OfferHoldAt();
  Lsk(6, false);
  EXPECT_EQ(Names(), "SEA OLM BTG BTG");
  EXPECT_EQ(Leg(4).isHold, 1);
  EXPECT_EQ(Leg(4).holdInboundCourse, 150);
  EXPECT_EQ(S().copiedLegFromRte1, 0);
  EXPECT_EQ(M().PageId, PAGE_HOLD);
}

// A picked-up leg whose number has left the route must not be used.
TEST_F(Holds, HoldAtAPickedUpLegNoLongerInTheRouteIsRefused) {
  Lsk(3, false);
  // The route has three legs, so number 9 points past its end.
  S().copiedLegNumber = 9;
  OfferHoldAt();
  Lsk(6, false);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  EXPECT_EQ(S().copiedLegFromRte1, 0);
  EXPECT_EQ(S().copiedLegFromRte2, 0);
  EXPECT_EQ(Names(), "SEA OLM BTG");
}

TEST_F(Holds, PresentPositionHoldLegTimeFollowsTheAltitude) {
  struct Case {
    double feet;
    float legTime;
  };
  // One foot apart on either side of the limit: 14000 ft itself already gets the longer time.
  for (const Case c : {Case{13999.0, 1.0f}, Case{14000.0, 1.5f}}) {
    SCOPED_TRACE(c.feet);
    Restart();
    Airborne(c.feet);
    S().fmcLat = 47.4;
    S().fmcLon = -122.3;
    OfferHoldAt();
    Lsk(6, true);
    // The present position goes in front of the whole route and becomes the active leg.
    EXPECT_EQ(Names(), "N47W122 SEA OLM BTG");
    EXPECT_EQ(Leg(1).isHold, 1);
    EXPECT_EQ(Leg(1).activeFlag, 1);
    EXPECT_EQ(Leg(1).legKind, LEG_LATLON);
    EXPECT_FLOAT_EQ(Leg(1).holdLegTime, c.legTime);
    EXPECT_EQ(M().PageId, PAGE_HOLD);
    EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  }
}

TEST_F(Holds, PresentPositionRefusesTextAndIgnoresAModifiedRoute) {
  Airborne(5000.0);
  S().fmcLat = 47.5;
  S().fmcLon = -122.5;
  OfferHoldAt();
  Type("ABC");
  Lsk(6, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Restore();
  EXPECT_EQ(Scratchpad(), "");  // the text is discarded
  EXPECT_EQ(Names(), "SEA OLM BTG");

  Enter("JAWBN", 2);  // now modified: PPOS does nothing
  S().holdAtPending = 1;
  Lsk(6, true);
  EXPECT_EQ(Names(), "SEA JAWBN ---- OLM BTG");
}

// Hold numbers start at 1, and 0 as an index means that the leg is no hold or lies outside the
// route. FindHold is strict and returns null for 0 or 2 here, while ShownHold raises numbers below
// 1 to the first hold.
TEST_F(Holds, LookupsCountHoldsFromLegOne) {
  HoldAt("BTG", 3);
  EXPECT_EQ(FindHold(Rte(1), 0), nullptr);
  EXPECT_EQ(FindHold(Rte(1), 2), nullptr);
  EXPECT_EQ(FindHold(Rte(1), 1), &Leg(4));
  EXPECT_EQ(ShownHold(Rte(1), 0), &Leg(4));  // holdShown below 1 counts as 1
  EXPECT_EQ(ShownHold(Rte(1), -3), &Leg(4));
  EXPECT_EQ(HoldIndexOfLeg(Rte(1), 3), 0);
  EXPECT_EQ(HoldIndexOfLeg(Rte(1), 4), 1);
  EXPECT_EQ(HoldIndexOfLeg(Rte(1), 40), 0);
  // A route with holds: the HOLD key goes straight to the HOLD page.
  Show(PAGE_RTE);
  Key(FK_HOLD);
  EXPECT_EQ(M().PageId, PAGE_HOLD);
  EXPECT_EQ(S().holdAtPending, 0);
}

// Every hold change tests the room for exactly the legs it adds; without it the
// route and the modification state stay as they were.
TEST_F(Holds, AFullRouteRefusesEveryHoldWithRouteFull) {
  struct Case {
    const char* what;
    // Legs the entry adds: a fix on a line brings itself, its hold and a discontinuity, a fix at
    // the end only the first two, the others just the hold.
    int32_t added;
    std::function<void(Holds&)> act;
  };
  const Case cases[] = {
      {"fix on a line", 3, [](Holds& t) { t.Enter("UBG", 6); t.Lsk(2, false); }},
      {"fix at the end", 2, [](Holds& t) {
         t.Enter("UBG", 6);
         t.S().legsPage = t.Rte(1).legCount / 5 + 1;
         t.Lsk(t.Rte(1).legCount % 5 + 1, false);
       }},
      {"behind a fix", 1, [](Holds& t) { t.Enter("BTG", 6); t.Lsk(3, false); }},
      {"present position", 1, [](Holds& t) { t.Lsk(6, true); }},
      {"picked-up leg", 1, [](Holds& t) {
         // Stands in for picking up leg 3, BTG, which would need its page to be shown.
         t.S().copiedLegFromRte1 = 1;
         t.S().copiedLegNumber = 3;
         t.Lsk(6, false);
       }},
  };
  for (const Case& c : cases) {
    // From room for three legs down to none, so each entry is tried on both sides of its limit:
    // one that adds two fits at MAX_ROUTE_LEGS - 2 and is refused one leg later.
    for (int32_t legs = MAX_ROUTE_LEGS - 3; legs <= MAX_ROUTE_LEGS; ++legs) {
      SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(legs) + " legs");
      Restart();
      Airborne(5000.0);
      S().fmcLat = 47.4;
      S().fmcLon = -122.3;
      while (Rte(1).legCount < legs) {
        char name[8];
        // The leg count makes each filler name different, starting with W003, and moves each one
        // 0.01 degree further south.
        std::snprintf(name, sizeof name, "W%03d", Rte(1).legCount);
        AppendLeg(Rte(1), 45.0 - Rte(1).legCount * 0.01, -122.0, 0.0f, name);
      }
      OpenLegs();
      const auto before = RouteImage(Rte(1));
      const int32_t state = S().activeRouteState;
      OfferHoldAt();
      c.act(*this);
      if (legs + c.added <= MAX_ROUTE_LEGS) {
        EXPECT_EQ(Rte(1).legCount, legs + c.added);
        EXPECT_EQ(M().PageId, PAGE_HOLD);
      } else {
        EXPECT_EQ(Scratchpad(), "ROUTE FULL");
        EXPECT_EQ(RouteImage(Rte(1)), before);
        EXPECT_EQ(S().activeRouteState, state);
        // No backup was taken either: the refusal comes before a modification is started.
        EXPECT_EQ(S().modBackupValid, 0);
      }
    }
  }
}

}  // namespace

namespace {

// 47.5 and 122.5 are exact in binary, so both are true ties for the rounding.
TEST_F(Holds, PresentPositionNameRoundsItsDegrees) {
  Airborne(5000.0);
  S().fmcLat = 47.5;
  S().fmcLon = -122.5;
  OfferHoldAt();
  Lsk(6, true);
  // Halves go to the odd neighbour: 47.5 reads 47, 122.5 reads 123.
  EXPECT_EQ(std::string(Leg(1).name), "N47W123");
}

TEST_F(Holds, AFixWithSeveralMatchesGoesThroughSelectAndComesBackAsHoldAt) {
  OfferHoldAt();
  Enter("SEA", 6);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  // Remembers across the select page that the chosen fix belongs to HOLD AT, so that it comes back
  // with that text and not as a plain waypoint.
  EXPECT_EQ(S().holdAtFixEntered, 1);
  RebuildCduPage(M());
  Lsk(1, false);
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(Scratchpad(), "HOLD AT SEA");
  Lsk(4, false);  // the end of the route: SEA is there already, as leg 1
  EXPECT_EQ(M().PageId, PAGE_HOLD);
  EXPECT_EQ(CountHolds(Rte(1)), 1);
}

TEST_F(Holds, TheHoldKeyOnTheRtePageOfRte2ShowsRte2sHolds) {
  procstest::MakeRoute(Rte(2), {"SEA", "OLM", "BTG"});
  Show(PAGE_RTE);
  // The HOLD key takes the route from the RTE page, and LEGS follows it. Route 1 stays active, so
  // the hold goes straight into route 2 with nothing to execute.
  S().rteRouteShown = 2;
  Key(FK_HOLD);
  ASSERT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(S().legsRouteShown, 2);
  Enter("SUMMA", 6);
  Lsk(2, false);
  EXPECT_EQ(Names(2), "SEA SUMMA SUMMA ---- OLM BTG");
  EXPECT_EQ(S().pendingExec, EXEC_NONE);  // the inactive route: no modification
  EXPECT_EQ(Row(0), "RTE 2 HOLD | 1/1    ");
}

}  // namespace
