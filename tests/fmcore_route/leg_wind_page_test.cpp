#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/page_rebuild.h"
#include "leg_wind_fixture.h"

namespace {

const std::string kDeg = "\xB0";

TEST_F(LegWindTest, EmptyPageOfALegWithoutWinds) {
  OpenWindOfLine(2);
  EXPECT_EQ(Row(0), "ACT OLM WIND | 2/3    ");
  EXPECT_EQ(Row(1), "ALT | OAT | DIR/SPD");
  EXPECT_EQ(Row(2), " - - - -");
  for (int row : {4, 6, 8, 10}) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(Row(12), "RTE DATA > ");
  Lsk(6, true);
  EXPECT_EQ(M().PageId, PAGE_RTE_DATA);
}

// Altitudes on 4L and 3L of every leg; a wind entered at OLM reads large there
// and small on the legs it was copied to; RTE DATA marks the leg it was entered at.
TEST_F(LegWindTest, WindsReadLargeWhereEnteredAndSmallWhereCopied) {
  OpenWindOfLine(2);
  for (const char* alt : {"5000", "FL350"}) {
    Type(alt);
    Lsk(1, false);
  }
  Type("270/45");
  Lsk(3, true);
  EXPECT_EQ(Row(0), "MOD OLM WIND | 2/3    ");
  EXPECT_EQ(Row(2), " - - - -");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(6), "FL350  | 270 " + kDeg + "/ 45 KT");
  EXPECT_EQ(Font(6, 4), CDU_FONT_LARGE);
  EXPECT_EQ(Row(8), " 5000  |  - - - " + kDeg + "/ - - KT");
  EXPECT_EQ(Row(10), " - - - - - / - - " + kDeg + "C");
  EXPECT_EQ(Row(12), " < ERASE | RTE DATA > ");
  const std::vector<std::string> titles{"MOD BTG WIND | 3/3    ", "MOD SEA WIND | 1/3    "};
  for (const std::string& title : titles) {
    Key(FK_NEXT_PAGE);
    EXPECT_EQ(Row(0), title);
    EXPECT_EQ(Cell(8, 0), " 5000 ");
    EXPECT_EQ(Cell(6, 0), "FL350 ");
    EXPECT_EQ(Cell(6, 4), "270 " + kDeg + "/ 45 KT");
    EXPECT_EQ(Font(6, 4), CDU_FONT_SMALL);
  }
  Lsk(6, true);
  EXPECT_EQ(Cell(2, 4), "  >  ");
  EXPECT_EQ(Cell(4, 4), " W>  ");
  EXPECT_EQ(Cell(6, 4), "  >  ");
}

TEST_F(LegWindTest, AltOatLineAndWindTemperatures) {
  OpenWindOfLine(2);
  Type("FL350");
  Lsk(1, false);
  Type("FL350/-50");
  Lsk(5, true);
  EXPECT_EQ(Cell(10, 4), "FL350 / -50 " + kDeg + "C");
  EXPECT_EQ(Font(10, 4), CDU_FONT_LARGE);
  Leg(3).winds[0].temperature = -45;
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(Cell(10, 4), "FL350 / -50 " + kDeg + "C");
  EXPECT_EQ(Font(10, 4), CDU_FONT_SMALL);
  EXPECT_EQ(Cell(8, 1), "-45 " + kDeg + "C");
  EXPECT_EQ(Font(8, 1), CDU_FONT_SMALL);
  Key(FK_PREV_PAGE);
  Leg(2).winds[0].temperature = -47;
  EXPECT_EQ(Cell(8, 1), "-47 " + kDeg + "C");
  EXPECT_EQ(Font(8, 1), CDU_FONT_LARGE);  // the ALT/OAT was entered at this leg
}

// Below the transition altitude (18000) in feet, from it on as a flight level.
TEST_F(LegWindTest, AltitudesReadInFeetBelowTheTransitionAltitude) {
  OpenWindOfLine(1);
  for (const char* alt : {"090", "18000", "17990", "FL350"}) {
    Type(alt);
    Lsk(1, false);
  }
  EXPECT_EQ(Cell(8, 0), " 9000 ");
  EXPECT_EQ(Cell(6, 0), "17990 ");
  EXPECT_EQ(Cell(4, 0), "FL180 ");
  EXPECT_EQ(Cell(2, 0), "FL350 ");  // four: no new-altitude prompt
  Type("150/-10");
  Lsk(5, true);
  EXPECT_EQ(Cell(10, 4), "15000 / -10 " + kDeg + "C");
  M().perfAct.transitionAltitude = 5000;
  EXPECT_EQ(Cell(10, 4), "FL150 / -10 " + kDeg + "C");
  EXPECT_EQ(Cell(8, 0), "FL090 ");
}

TEST_F(LegWindTest, EraseGivesBackTheFlownRouteAndOtherwiseSixLClears) {
  OpenWindOfLine(2);
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Type("ABC");
  Lsk(5, false);
  EXPECT_EQ(Scratchpad(), "");
  Type("ABC");
  Lsk(6, false);
  EXPECT_EQ(Scratchpad(), "");
  Type("FL350");
  Lsk(1, false);
  Type("270/45");
  Lsk(3, true);
  Tick();
  ASSERT_EQ(S().activeRouteState, RTE1_MODIFIED);
  Lsk(6, false);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(Row(0), "ACT OLM WIND | 2/3    ");
  EXPECT_EQ(Row(8), "");
}

// The route was shortened while the page was up: the title keeps its state word
// and an empty name, and no wind line is shown.
TEST_F(LegWindTest, ALegNumberTheRouteNoLongerHasShowsNoLeg) {
  OpenWindOfLine(3);
  Type("FL350");
  Lsk(1, false);
  S().windLegNumber = 9;
  EXPECT_EQ(Row(0), "MOD  WIND | 9/3    ");
  for (int row : {2, 8, 10}) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(Row(12), " < ERASE | RTE DATA > ");
  Type("270/45");
  Lsk(4, true);
  EXPECT_EQ(Scratchpad(), "270/45");  // nothing to enter it on
  EXPECT_EQ(Leg(3).winds[0].speed, WIND_SPEED_NONE);
}

TEST_F(LegWindTest, NoFlownRouteLeavesThePageBlank) {
  OpenWindOfLine(2);
  S().activeRouteState = ROUTE_STATE_NONE;
  for (int row = 0; row <= 12; ++row) EXPECT_EQ(Row(row), "") << row;
}

// A leg shown without wind entries drops a stale ALT/OAT altitude.
TEST_F(LegWindTest, ALegWithoutWindsHasNoAltOatAltitude) {
  Leg(2).temperatureAltitude = 35000;
  Leg(3).temperatureAltitude = 35000;
  OpenWindOfLine(2);
  EXPECT_EQ(Leg(2).temperatureAltitude, TEMPERATURE_NONE);
  EXPECT_EQ(Leg(3).temperatureAltitude, 35000);
  EXPECT_EQ(Row(10), "");
}

}  // namespace
