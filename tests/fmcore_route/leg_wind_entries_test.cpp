#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/state/scratchpad_messages.h"
#include "leg_wind_fixture.h"

namespace {

TEST(WindAltitudeParsing, HundredsFeetAndFlightLevels) {
  struct Case {
    const char* text;
    int32_t feet;
  } cases[] = {
      {"350", 35000}, {"12345", 12340}, {"FL350", 35000}, {"8000", 8000}, {"5000", 5000}, {"090", 9000},
      {"35", -1},     {"FL35", -1},     {"350A", -1},     {"FL350B", -1}, {"ABC", -1},   {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindAltitude(c.text), c.feet) << c.text;
}

// Altitudes added at one leg are the route's set: every leg gets them, in order.
TEST_F(LegWindTest, AnAltitudeEnteredAtOneLegGoesToEveryLegInAscendingOrder) {
  OpenWindOfLine(2);
  ASSERT_EQ(M().PageId, PAGE_LEG_WIND);
  for (const char* alt : {"5000", "FL350", "10000"}) {
    Type(alt);
    Lsk(1, false);
    ASSERT_EQ(Scratchpad(), "") << alt;
  }
  for (int leg = 1; leg <= 3; ++leg) {
    EXPECT_EQ(Leg(leg).windCount, 3) << leg;
    EXPECT_EQ(Leg(leg).winds[0].altitude, 5000) << leg;
    EXPECT_EQ(Leg(leg).winds[1].altitude, 10000) << leg;
    EXPECT_EQ(Leg(leg).winds[2].altitude, 35000) << leg;
    EXPECT_EQ(Leg(leg).winds[3].altitude, WIND_ALTITUDE_NONE) << leg;
    EXPECT_EQ(Leg(leg).enteredWindCount, 0) << leg;
  }
  // The flown route is the backup until EXEC.
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(FindLeg(M().Route(ROUTE_MOD_BACKUP).legs, 2)->windCount, 0);
  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(Leg(3).windCount, 3);
}

TEST_F(LegWindTest, AltitudeEntriesThatAreRefused) {
  OpenWindOfLine(2);
  struct Case {
    const char* text;
    int row;
    const char* message;
  } cases[] = {
      {"DELETE", 1, "INVALID DELETE"},  // fewer than four altitudes
      {"FL35", 1, "INVALID ENTRY"},     {"5000A", 1, "INVALID ENTRY"},
      {"050", 1, "INVALID ENTRY"},      // already held: 5000
      {"FL350", 2, "INVALID ENTRY"},    // only DELETE on 2L-4L
      {"DELETE", 2, "INVALID DELETE"},  // no third altitude
  };
  Type("5000");
  Lsk(1, false);
  for (const Case& c : cases) {
    Type(c.text);
    Lsk(c.row, false);
    EXPECT_EQ(Refusal(), c.message) << c.text << " on " << c.row << "L";
  }
  // INVALID DELETE leaves nothing for CLR to bring back.
  Key(FK_DEL);
  Lsk(1, false);
  Restore();
  EXPECT_EQ(Scratchpad(), "");
  for (const char* alt : {"6000", "7000", "8000"}) {
    Type(alt);
    Lsk(1, false);
  }
  Type("9000");
  Lsk(1, false);
  EXPECT_EQ(Refusal(), "INVALID ENTRY");  // four at most
  EXPECT_EQ(Leg(1).windCount, 4);
  // With four, DELETE on 1L removes the fourth (highest) from every leg.
  Key(FK_DEL);
  Lsk(1, false);
  EXPECT_EQ(Scratchpad(), "");
  for (int leg = 1; leg <= 3; ++leg) {
    EXPECT_EQ(Leg(leg).windCount, 3) << leg;
    EXPECT_EQ(Leg(leg).winds[2].altitude, 7000) << leg;
    EXPECT_EQ(Leg(leg).winds[3].altitude, WIND_ALTITUDE_NONE) << leg;
  }
}

TEST_F(LegWindTest, DeleteOfAnAltitudeRemovesItAndItsWindsFromEveryLeg) {
  OpenWindOfLine(2);
  for (const char* alt : {"5000", "FL350"}) {
    Type(alt);
    Lsk(1, false);
  }
  Type("270/45");
  Lsk(3, true);
  Type("090/10");
  Lsk(4, true);
  Key(FK_DEL);
  Lsk(3, false);  // FL350
  for (int leg = 1; leg <= 3; ++leg) {
    EXPECT_EQ(Leg(leg).windCount, 1) << leg;
    EXPECT_EQ(Leg(leg).winds[0].altitude, 5000) << leg;
    EXPECT_EQ(WindOf(leg, 0), "90/10") << leg;
    EXPECT_EQ(Leg(leg).winds[1].altitude, WIND_ALTITUDE_NONE) << leg;
    EXPECT_EQ(Leg(leg).winds[1].speed, WIND_SPEED_NONE) << leg;
  }
  EXPECT_EQ(Leg(2).enteredWindCount, 1);
  // The last altitude takes the ALT/OAT with it.
  Type("FL350/-50");
  Lsk(5, true);
  Key(FK_DEL);
  Lsk(4, false);
  for (int leg = 1; leg <= 3; ++leg) {
    EXPECT_EQ(Leg(leg).windCount, 0) << leg;
    EXPECT_EQ(Leg(leg).enteredWindCount, 0) << leg;
    EXPECT_EQ(Leg(leg).temperature, TEMPERATURE_NONE) << leg;
    EXPECT_EQ(Leg(leg).temperatureAltitude, TEMPERATURE_NONE) << leg;
  }
}

// Ten legs with 5000 and FL350: 270/45 at leg 4 reaches every leg, 250/30 at leg
// 7 only 7-10, and its DELETE gives 7-10 leg 4's value again.
TEST_F(LegWindTest, AWindEnteredAtALegSpreadsForwardAndBackUntilAnotherEntry) {
  AppendLegs(7);
  ASSERT_EQ(Rte(1).legCount, 10);
  OpenWindOfLine(4);
  ASSERT_EQ(S().windLegNumber, 4);
  for (const char* alt : {"5000", "FL350"}) {
    Type(alt);
    Lsk(1, false);
  }
  Type("270/45");
  Lsk(3, true);
  for (int leg = 1; leg <= 10; ++leg) {
    EXPECT_EQ(WindOf(leg, 1), "270/45") << leg;
    EXPECT_EQ(Leg(leg).winds[1].propagated, leg == 4 ? 0 : 1) << leg;
    EXPECT_EQ(WindOf(leg, 0), "-") << leg;
  }
  for (int i = 0; i < 3; ++i) Key(FK_NEXT_PAGE);
  ASSERT_EQ(S().windLegNumber, 7);
  Type("250/30");
  Lsk(3, true);
  for (int leg = 1; leg <= 10; ++leg) EXPECT_EQ(WindOf(leg, 1), leg >= 7 ? "250/30" : "270/45") << leg;
  EXPECT_EQ(Leg(7).enteredWindCount, 1);
  Key(FK_DEL);
  Lsk(3, true);
  EXPECT_EQ(Scratchpad(), "");
  for (int leg = 1; leg <= 10; ++leg) {
    EXPECT_EQ(WindOf(leg, 1), "270/45") << leg;
    EXPECT_EQ(Leg(leg).winds[1].propagated, leg == 4 ? 0 : 1) << leg;
  }
  EXPECT_EQ(Leg(7).enteredWindCount, 0);
  EXPECT_EQ(Leg(4).enteredWindCount, 1);
}

// An earlier own value keeps the legs before the entry as they are.
TEST_F(LegWindTest, AnEarlierEntryKeepsTheLegsBeforeALaterOne) {
  AppendLegs(3);
  OpenWindOfLine(2);
  Type("FL350");
  Lsk(1, false);
  Type("300/20");
  Lsk(4, true);
  for (int i = 0; i < 3; ++i) Key(FK_NEXT_PAGE);
  Type("100/99");
  Lsk(4, true);
  const std::vector<std::string> expected{"300/20", "300/20", "300/20", "300/20", "100/99", "100/99"};
  for (int leg = 1; leg <= 6; ++leg) EXPECT_EQ(WindOf(leg, 0), expected[leg - 1]) << leg;
}

TEST_F(LegWindTest, DirectionSpeedEntriesAndCopyDown) {
  OpenWindOfLine(2);
  for (const char* alt : {"5000", "FL350"}) {
    Type(alt);
    Lsk(1, false);
  }
  for (const char* bad : {"27/45", "270/0", "270/251", "361/10", "270/", "270", "/45", "270/4A"}) {
    Type(bad);
    Lsk(3, true);
    EXPECT_EQ(Refusal(), "INVALID ENTRY") << bad;
  }
  Type("360/250");
  Lsk(3, true);
  EXPECT_EQ(WindOf(2, 1), "0/250");
  Type("270/45");
  Lsk(3, true);
  // An empty scratchpad takes the line's wind; a line without an altitude
  // discards the text.
  Lsk(3, true);
  EXPECT_EQ(Scratchpad(), "270/45");
  EXPECT_EQ(M().scratchpadLength, 6);
  Lsk(1, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(S().messageShown, 0);
  Lsk(4, true);  // no wind at 5000: nothing
  EXPECT_EQ(Scratchpad(), "");
  // Only the leg's own value can be deleted.
  Key(FK_NEXT_PAGE);
  Key(FK_DEL);
  Lsk(3, true);
  EXPECT_EQ(Refusal(), "INVALID DELETE");
  EXPECT_EQ(WindOf(3, 1), "270/45");
}

TEST_F(LegWindTest, AltOatIsTakenWithinTheStandardAtmosphereAndSpreads) {
  AppendLegs(4);
  OpenWindOfLine(3);
  Type("FL350/-50");
  Lsk(5, true);
  EXPECT_EQ(Refusal(), "INVALID ENTRY");  // no wind altitude yet
  Type("FL350");
  Lsk(1, false);
  for (const char* bad : {"FL350/20", "FL350", "FL350/", "/-50", "FL350/-50F", "FL35/-50", "FL350/-5"}) {
    Type(bad);
    Lsk(5, true);
    EXPECT_EQ(Refusal(), "INVALID ENTRY") << bad;
  }
  Lsk(5, true);
  EXPECT_EQ(Refusal(), "INVALID ENTRY");  // empty
  Key(FK_DEL);
  Lsk(5, true);
  EXPECT_EQ(Refusal(), "INVALID DELETE");
  Type("FL350/-50");
  Lsk(5, true);
  EXPECT_EQ(Scratchpad(), "");
  for (int leg = 1; leg <= 7; ++leg) {
    EXPECT_EQ(Leg(leg).temperature, -50) << leg;
    EXPECT_EQ(Leg(leg).temperatureAltitude, 35000) << leg;
    EXPECT_EQ(Leg(leg).temperatureEntered, leg == 3 ? 1 : 0) << leg;
  }
  for (int i = 0; i < 3; ++i) Key(FK_NEXT_PAGE);
  ASSERT_EQ(S().windLegNumber, 6);
  Type("300/-40");
  Lsk(5, true);
  for (int leg = 1; leg <= 7; ++leg) {
    EXPECT_EQ(Leg(leg).temperature, leg >= 6 ? -40 : -50) << leg;
    EXPECT_EQ(Leg(leg).temperatureAltitude, leg >= 6 ? 30000 : 35000) << leg;
  }
}

// Legs made without their neighbour's winds (here set by hand) may hold another
// number of entries than the shown leg: an entry must neither write past a
// leg's four winds nor take its count below 0; such a leg is left as it is.
TEST_F(LegWindTest, ALegWithAnotherEntryCountIsLeftAsItIs) {
  RouteLeg& full = Leg(1);
  full.windCount = 4;
  for (int i = 0; i < 4; ++i) full.winds[i].altitude = 1000 * (i + 1);
  const LegWind guard = Leg(1).winds[3];
  OpenWindOfLine(2);
  Type("FL350");
  Lsk(1, false);
  EXPECT_EQ(Leg(1).windCount, 4);
  EXPECT_EQ(Leg(1).winds[3].altitude, guard.altitude);
  EXPECT_EQ(Leg(2).windCount, 1);
  EXPECT_EQ(Leg(3).windCount, 1);
  Leg(3).windCount = 0;
  Leg(3).winds[0].altitude = WIND_ALTITUDE_NONE;
  Type("270/45");
  Lsk(4, true);
  EXPECT_EQ(WindOf(3, 0), "-");
  EXPECT_EQ(WindOf(1, 0), "-");  // 1000 ft there is not the shown leg's FL350
  Key(FK_DEL);
  Lsk(4, false);
  EXPECT_EQ(Leg(2).windCount, 0);
  EXPECT_EQ(Leg(3).windCount, 0);
  EXPECT_EQ(Leg(3).enteredWindCount, 0);
  EXPECT_EQ(Leg(1).windCount, 4);
}

// The entries edit the flown route: they start its modification whatever route
// LEGS last showed, so the flown route never changes without EXEC.
TEST_F(LegWindTest, AnEntryModifiesTheFlownRouteWhateverLegsShowed) {
  OpenWindOfLine(2);
  S().legsRouteShown = 2;
  Type("FL350");
  Lsk(1, false);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(FindLeg(M().Route(ROUTE_MOD_BACKUP).legs, 2)->windCount, 0);
  EXPECT_EQ(Leg(2).windCount, 1);
  EXPECT_EQ(Rte(2).legCount, 0);
}

TEST_F(LegWindTest, NextAndPrevPageWrapAndPassOverADiscontinuity) {
  OpenWindOfLine(3);
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(S().windLegNumber, 1);
  Key(FK_PREV_PAGE);
  EXPECT_EQ(S().windLegNumber, 3);
  // SEA JAWBN ---- OLM BTG
  Show(PAGE_LEGS);
  Enter("JAWBN", 2);
  ASSERT_EQ(Names(), "SEA JAWBN ---- OLM BTG");
  Lsk(6, true);
  OpenWindOfLine(3);  // the discontinuity's line opens nothing
  EXPECT_EQ(M().PageId, PAGE_RTE_DATA);
  OpenWindOfLine(2);
  ASSERT_EQ(M().PageId, PAGE_LEG_WIND);
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(S().windLegNumber, 4);
  EXPECT_EQ(Row(0), "MOD OLM WIND | 4/5    ");
  Key(FK_PREV_PAGE);
  EXPECT_EQ(S().windLegNumber, 2);
  // A leg number the route no longer has steps to the ends.
  S().windLegNumber = 9;
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(S().windLegNumber, 1);
  S().windLegNumber = 9;
  Key(FK_PREV_PAGE);
  EXPECT_EQ(S().windLegNumber, 5);
}

TEST_F(LegWindTest, RteDataLinesOpenOnlyLegsOfTheRoute) {
  OpenWindOfLine(4);  // past BTG
  EXPECT_EQ(M().PageId, PAGE_RTE_DATA);
  OpenWindOfLine(1);
  EXPECT_EQ(M().PageId, PAGE_LEG_WIND);
  EXPECT_EQ(S().windLegNumber, 1);
  // While a message shows the lines do nothing.
  Show(PAGE_RTE_DATA);
  S().windLegNumber = 0;
  PostScratchpadMessage(M(), MSG_INVALID_ENTRY);
  Lsk(2, true);
  EXPECT_EQ(M().PageId, PAGE_RTE_DATA);
  EXPECT_EQ(S().windLegNumber, 0);
}

}  // namespace
