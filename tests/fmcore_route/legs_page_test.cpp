/*
 * Checks what the LEGS page draws and what its keys do, starting from an active route of three
 * legs. The tests set state or route fields directly, or type a text and press a line select key,
 * then read back the drawn rows and fonts together with the route. A leg's name and constraint
 * stand on an even row, with the course and distance between two legs on the odd row between them.
 * The last part calls the speed and altitude formatter by itself, with no CDU involved.
 */
#include <gtest/gtest.h>

#include "common/fmc/route_enums.h"
#include "common/systems/cdu_screen_buffer.h"
#include "fmcore/cdu/pages/leg_speed_altitude.h"
#include "legs_fixture.h"

namespace {

using LegsPage = LegsTest;

// SEA has no constraint and is small, BTG has both and is large. OLM has a speed alone, and its
// font code is the first of a series plus 4, which matches the four characters of "280/" ahead of
// the dashes.
TEST_F(LegsPage, ShowsCourseDistanceNameAndSpeedAltitudeOfEachLeg) {
  Leg(2).speed = 280.0f;
  Leg(2).constraintFlags = NO_ALT_CONSTRAINT;  // speed constrained only
  Leg(3).speed = 250.0f;
  Leg(3).altitude = 8000;
  Leg(3).constraintFlags = 0;
  EXPECT_EQ(Row(0), "ACT RTE 1 LEGS | 1/1    ");
  EXPECT_EQ(Row(2), " SEA | ---/-----");
  EXPECT_EQ(Row(3), "201\xB0 |     37NM");
  EXPECT_EQ(Row(4), " OLM | 280/-----");
  EXPECT_EQ(Row(5), "150\xB0 |     75NM");
  EXPECT_EQ(Row(6), " BTG | 250/8000");
  EXPECT_EQ(Row(8), " - - - - - - -");
  EXPECT_EQ(Row(12), " < RTE 2 LEGS | RTE DATA > ");
  EXPECT_EQ(screen_.cells[2][4].font, CDU_FONT_SMALL);
  EXPECT_EQ(screen_.cells[4][4].font, CDU_FONT_LARGE_FIRST + 4);
  EXPECT_EQ(screen_.cells[6][4].font, CDU_FONT_LARGE);
}

TEST_F(LegsPage, AnEmptyInactiveRouteOffersActivation) {
  S().legsRouteShown = 2;
  EXPECT_EQ(Row(0), "RTE 2 LEGS | 1/1    ");
  EXPECT_EQ(Row(2), " - - - - - - -");
  EXPECT_EQ(Row(12), " < RTE 1 LEGS | ACTIVATE > ");
}

TEST_F(LegsPage, FiveLegsMakeTwoSubPagesAndTheKeysWrap) {
  AppendLeg(Rte(1), 46.20, -122.75, 1000.0f, "KRATR");
  AppendLeg(Rte(1), 45.3548, -122.9760, 117.4f, "UBG");
  EXPECT_EQ(Row(0), "ACT RTE 1 LEGS | 1/2    ");
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(Row(0), "ACT RTE 1 LEGS | 2/2    ");
  EXPECT_EQ(Row(2), " - - - - - - -");
  EXPECT_EQ(Row(4), "");
  Enter("HQM", 1);  // the entry line appends
  EXPECT_EQ(Rte(1).legCount, 6);
  EXPECT_STREQ(Leg(6).name, "HQM");
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(S().legsPage, 1);
  Key(FK_PREV_PAGE);
  EXPECT_EQ(S().legsPage, 2);
}

// The discontinuity is leg 3 of five, so the step runs 1, 2, 4, 5 and back to 1. EXEC has to come
// first, because the inserted JAWBN is what brings the discontinuity into the route.
TEST_F(LegsPage, PlanModeStepsTheMapCentreOverDiscontinuities) {
  Enter("JAWBN", 2);
  Key(FK_EXEC);
  ASSERT_EQ(Names(), "SEA JAWBN ---- OLM BTG");
  S().efisModeCapt = 6;
  S().legsStep[0] = 1;
  EXPECT_EQ(Row(11), "MAP CTR ");
  EXPECT_EQ(Row(12), " < RTE 2 LEGS | STEP > ");
  EXPECT_EQ(Cell(2, 2), "<CTR>");
  Lsk(6, true);
  EXPECT_EQ(S().legsStep[0], 2);
  EXPECT_EQ(Cell(4, 2), "<CTR>");
  Lsk(6, true);  // over the discontinuity
  EXPECT_EQ(S().legsStep[0], 4);
  Lsk(6, true);
  EXPECT_EQ(S().legsStep[0], 5);
  Lsk(6, true);
  EXPECT_EQ(S().legsStep[0], 1);
  EXPECT_EQ(S().legsPage, 1);
}

// The right key 6 depends on the pending hold: with the flag cleared, the same key opens RTE DATA.
TEST_F(LegsPage, HoldAtOffersBoxesAndPresentPosition) {
  S().holdAtPending = 1;
  EXPECT_EQ(Row(11), "HOLD AT");
  EXPECT_EQ(Row(12), "##### | PPOS > ");
  S().holdAtPending = 0;
  Lsk(6, true);
  EXPECT_EQ(M().PageId, PAGE_RTE_DATA);
}

TEST_F(LegsPage, PickingUpADiscontinuityOnlyRecordsItsLine) {
  Enter("JAWBN", 2);
  const auto before = RouteImage(Rte(1));
  Lsk(3, false);
  EXPECT_EQ(M().identMatches[0].pendingPosition, 3);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(S().copiedLegFromRte1, 0);
  EXPECT_EQ(RouteImage(Rte(1)), before);
}

// The course is dropped as soon as the choice page opens, although the route is still plain active
// and nothing has been placed yet.
TEST_F(LegsPage, AnAmbiguousIdentOnLineOneClearsTheInterceptCourse) {
  Rte(1).interceptCourse = 120;
  Enter("SEA", 1);
  EXPECT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Rte(1).interceptCourse, COURSE_NONE);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
}

// The entries build on each other. "FL240A" names no speed, so the 250 from the entry before stays
// and appears again in "250/12000B10000A". "10000B12000A" is refused because its lower limit lies
// above its upper one.
TEST_F(LegsPage, ConstraintsOnTheRightKeys) {
  M().perfAct.transitionAltitude = 18000;
  Enter("250/FL240", 2, true);
  EXPECT_FLOAT_EQ(Leg(2).speed, 250.0f);
  EXPECT_EQ(Leg(2).altitude, 24000);
  EXPECT_EQ(Leg(2).altitudeKind, ALT_AT);
  EXPECT_EQ(Cell(4, 4), "250/FL240");
  EXPECT_EQ(screen_.cells[4][4].font, CDU_FONT_LARGE);
  Enter("FL240A", 2, true);
  EXPECT_EQ(Leg(2).altitudeKind, ALT_ABOVE);
  Enter("12000B10000A", 2, true);
  EXPECT_EQ(Cell(4, 4), "250/12000B10000A");
  EXPECT_EQ(Leg(2).altitudeAbove, 10000);
  for (const char* refused : {"10000B12000A", "99/FL240"}) {
    Enter(refused, 2, true);
    EXPECT_EQ(MessageThenClear(), "INVALID ENTRY") << refused;
    Clear();
  }
  Enter("FL250BFL230A", 2, true);
  // Picking the window up gives flight levels in hundreds without the FL, so 25000 and 23000 come
  // back as 250 and 230.
  Lsk(2, true);
  EXPECT_EQ(Scratchpad(), "250/250B230A");
  Clear();
  Enter("DELETE", 2, true);
  EXPECT_EQ(Leg(2).constraintFlags, NO_CONSTRAINT);
  EXPECT_EQ(Cell(4, 4), "---/-----");
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
}

struct FormatCase {
  float speed;
  int32_t altitude, altitudeAbove;
  int16_t kind;
  uint32_t flags;
  const char* text;
};

// With the transition altitude at 18000, each limit is formatted separately: 23000 becomes FL230
// while 12000 stays in feet, so one window can mix both forms. Mach 0.78 is written with three
// decimals and no leading zero.
const FormatCase kFormats[] = {
    {280.0f, 8000, 0, ALT_ABOVE, 0x11110000u, "280/8000A"},
    {0.78f, 35000, 0, ALT_AT, NO_CONSTRAINT, ".780/FL350"},
    {290.0f, 23000, 12000, ALT_WINDOW, 0x11110000u, "290/FL230B12000A"},
    {290.0f, 25000, 23000, ALT_WINDOW, 0x11110000u, "---/FL250BFL230A"},
    {250.0f, 25000, 23000, ALT_WINDOW, 0u, "250/FL250BFL230A"},
    {250.0f, 24000, 0, ALT_AT, 0u, "250/FL240"},
    {250.0f, 12000, 0, ALT_BELOW, 0u, "250/12000B"},
    {0.0f, 0, 0, ALT_AT, NO_CONSTRAINT, "---/-----"},
    {250.0f, 0, 0, ALT_AT, 0x00001111u, "250/-----"},
    {250.0f, 9000, 0, ALT_AT, 0x12345678u, ""},  // a flag value outside the table
};

// Each leg starts zeroed, so the five fields of the case alone decide the text. The last row
// expects an empty string, which the x-filled buffer yields only if the formatter writes a
// terminator at its start.
TEST(FormatLegSpeedAltitude, TextsAtTransitionAltitude18000) {
  PerfRecord perf{};
  perf.transitionAltitude = 18000;
  for (const FormatCase& c : kFormats) {
    RouteLeg leg{};
    leg.speed = c.speed;
    leg.altitude = c.altitude;
    leg.altitudeAbove = c.altitudeAbove;
    leg.altitudeKind = c.kind;
    leg.constraintFlags = c.flags;
    char text[40];
    std::memset(text, 'x', sizeof text);  // the text is written even when there is nothing to show
    FormatLegSpeedAltitude(leg, text, sizeof text, perf);
    EXPECT_STREQ(text, c.text) << c.text;
  }
}

}  // namespace
