/*
 * Checks the waypoint forms a pilot can type on a LEGS line: idents, place and bearing forms,
 * positions, along-track points, runways and dot entries. Most tests type an entry, press the key
 * of a line and compare the leg names, then the position and reference fields of the new leg. A
 * first accepted edit of the active route starts a modification, which ERASE on left key 6 takes
 * back, so one test can try several entries from the same route. Refused entries must leave the
 * route image and the EXEC state as they were. Near the end the placers are also called directly,
 * without the page.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "legs_fixture.h"

namespace {

using LegsWaypoints = LegsTest;

// JAWBN goes in ahead of OLM, and as nothing joins it to the old legs a discontinuity follows it.
// That makes five list entries, which together with the entry line need a second sub-page.
TEST_F(LegsWaypoints, InsertingMakesAModificationThatCloseUpAndEraseUndo) {
  const auto before = RouteImage(Rte(1));
  Enter("JAWBN", 2);
  EXPECT_EQ(Names(), "SEA JAWBN ---- OLM BTG");
  EXPECT_EQ(Row(0), "MOD RTE 1 LEGS | 1/2    ");
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(Row(12), " < ERASE | RTE DATA > ");
  EXPECT_EQ(Row(5), "     THEN");
  EXPECT_EQ(Row(6), "#####");
  EXPECT_EQ(Row(7), " - - ROUTE DISCONTINUITY - - ");
  EXPECT_EQ(Scratchpad(), "");

  // BTG is already further down the route, so naming it on the discontinuity's line removes what
  // lies between, here the discontinuity and OLM, instead of adding a second BTG.
  Enter("BTG", 3);
  EXPECT_EQ(Names(), "SEA JAWBN BTG");

  Lsk(6, false);  // ERASE
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(Row(0), "ACT RTE 1 LEGS | 1/1    ");
}

TEST_F(LegsWaypoints, DeleteLeavesADiscontinuityExceptAtTheEndAndNotOnTheActiveLeg) {
  Enter("DELETE", 2);
  EXPECT_EQ(Names(), "SEA ---- BTG");
  Lsk(6, false);
  Enter("DELETE", 3);
  EXPECT_EQ(Names(), "SEA OLM");
  Lsk(6, false);
  Enter("DELETE", 1);
  EXPECT_EQ(MessageThenClear(), "INVALID DELETE");
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Names(), "SEA OLM BTG");
}

TEST_F(LegsWaypoints, DeleteOnLineOneOfTheInactiveRouteRemovesTheLeg) {
  procstest::MakeRoute(Rte(2), {"SEA", "OLM", "BTG"});
  S().legsRouteShown = 2;
  Enter("DELETE", 1);
  EXPECT_EQ(Names(2), "OLM BTG");
}

// The typed bearing is magnetic. From UBG at 45.3548 the point lands at 45.3002, south of due
// east, which is about 109 degrees true for the 090 entered. The new name is the place followed by
// a two-digit number.
TEST_F(LegsWaypoints, PlaceBearingDistanceOnTheEntryLine) {
  Enter("UBG090/10", 4);
  ASSERT_EQ(Names(), "SEA OLM BTG UBG01");
  const RouteLeg& p = Leg(4);
  EXPECT_NEAR(p.lat, 45.3002, 0.0005);
  EXPECT_NEAR(p.lon, -122.7520, 0.0005);
  EXPECT_NEAR(GreatCircleDistance(45.3548, -122.9760, p.lat, p.lon), 10.0, 0.01);
  EXPECT_EQ(p.legKind, LEG_PLACE_BEARING_DISTANCE);
  EXPECT_STREQ(p.refPlace, "UBG");
  EXPECT_FLOAT_EQ(p.refBearing, 90.0f);
  EXPECT_FLOAT_EQ(p.refDistance, 10.0f);
}

// The text holds no distance, so 44.7 is calculated, from BTG to the crossing. Both places share
// one field: the first begins at offset 0 and the second at offset 8.
TEST_F(LegsWaypoints, TwoBearingsCrossOrAreRefused) {
  Enter("BTG000/HQM090", 4);
  ASSERT_EQ(Names(), "SEA OLM BTG BTG01");
  EXPECT_NEAR(Leg(4).lat, 46.4509, 0.0005);
  EXPECT_NEAR(Leg(4).lon, -122.2373, 0.0005);
  EXPECT_NEAR(Leg(4).refDistance, 44.7, 0.05);
  EXPECT_STREQ(Leg(4).refPlace + 8, "HQM");
  Lsk(6, false);

  const auto before = RouteImage(Rte(1));
  // The two bearings are equal, 090 from both places, and give no usable crossing. The refusal
  // comes without starting a modification, and CLR brings the typed text back for correction.
  Enter("HQM090/BTG090", 4);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  Restore();
  EXPECT_EQ(Scratchpad(), "HQM090/BTG090");
}

// The name drops the minutes while the position keeps them: W12230.0 is 122 degrees 30 minutes,
// stored as -122.5 but named W122. The pick-up is therefore built from the position, not from the
// name.
TEST_F(LegsWaypoints, LatLonNamesTheWholeDegrees) {
  Enter("N4600.0W12230.0", 4);
  EXPECT_EQ(Names(), "SEA OLM BTG N46W122");
  EXPECT_DOUBLE_EQ(Leg(4).lat, 46.0);
  EXPECT_DOUBLE_EQ(Leg(4).lon, -122.5);
  EXPECT_EQ(Leg(4).legKind, LEG_LATLON);
  Key(FK_EXEC);
  Lsk(4, false);  // picked up: degrees and minutes of both
  EXPECT_EQ(Scratchpad(), "N4600.0W12230.0");
}

// A place held only as a navaid of an unknown type counts no match: it used to
// open SELECT DESIRED WAYPOINT with nothing to choose and lose the entry.
TEST_F(LegsWaypoints, APlaceThatCountsNoMatchIsNotInDatabase) {
  // The three texts put the unknown place in the distance form, then first and second in the
  // crossing form, so each lookup is tried.
  for (const char* entry : {"ZZZ090/10", "ZZZ090/BTG000", "BTG000/ZZZ090"}) {
    const auto before = RouteImage(Rte(1));
    Enter(entry, 2);
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE") << entry;
    EXPECT_EQ(M().PageId, PAGE_LEGS) << entry;
    EXPECT_EQ(RouteImage(Rte(1)), before) << entry;
    EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE) << entry;
    EXPECT_EQ(S().pendingExec, EXEC_NONE) << entry;
    Restore();
    EXPECT_EQ(Scratchpad(), entry);
    Clear();
  }
}

// The route waits untouched until a place is chosen; the line number is kept in the first match so
// that the choice can still find its position. Purpose 0 belongs to a plain ident, while a place
// with bearing and distance uses 1.
TEST_F(LegsWaypoints, AnAmbiguousIdentGoesToSelectDesiredWaypoint) {
  const auto before = RouteImage(Rte(1));
  Enter("SEA", 3);
  EXPECT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(S().selectPurpose, 0);
  EXPECT_EQ(M().identMatches[0].pendingPosition, 3);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(RouteImage(Rte(1)), before);
}

// A negative distance counts back from BTG towards OLM, so the new point goes between them, and no
// discontinuity is made because it lies on the existing leg.
TEST_F(LegsWaypoints, AlongTrackPointsOnTheLegBeforeTheLine) {
  Enter("BTG/-10", 3);
  EXPECT_EQ(Scratchpad(), "");
  ASSERT_EQ(Names(), "SEA OLM BTG01 BTG");
  EXPECT_NEAR(GreatCircleDistance(Leg(3).lat, Leg(3).lon, Leg(4).lat, Leg(4).lon), 10.0, 0.01);
  // The distance stored in a leg runs to the leg after it, so OLM's value must have been
  // recalculated for the new neighbour.
  EXPECT_NEAR(GreatCircleDistance(Leg(2).lat, Leg(2).lon, Leg(3).lat, Leg(3).lon), Leg(2).distance, 0.01);
  Lsk(6, false);

  // OLM to BTG is about 75 NM, so 80 NM back would pass OLM and is refused. Zero is accepted here
  // and puts the point on BTG itself.
  Enter("BTG/-80", 3);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Clear();
  Enter("BTG/0", 3);
  ASSERT_EQ(Names(), "SEA OLM BTG01 BTG");
  EXPECT_NEAR(Leg(3).lat, Leg(4).lat, 1e-9);
  EXPECT_NEAR(Leg(3).lon, Leg(4).lon, 1e-9);
}

// A zero along-track distance on leg 1 names no direction: refused, where it
// used to be taken as a backward distance.
TEST_F(LegsWaypoints, AlongTrackZeroOnLegOneIsRefused) {
  Enter("SEA/0", 1);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  EXPECT_EQ(Names(), "SEA OLM BTG");
}

// The runway belongs to the destination, and placing its leg moves the ILS tuning state from 2 to
// 1 and loads the frequency. A second 10R behind the first is refused as invalid, unlike 09, which
// is not found at all.
TEST_F(LegsWaypoints, RunwayOnTheEntryLineArmsTheArrivalIls) {
  M().navRadio.ilsTuneState = 2;
  Enter("10R", 4);
  ASSERT_EQ(Names(), "SEA OLM BTG RW10R");
  EXPECT_EQ(Leg(4).legKind, LEG_RUNWAY);
  EXPECT_EQ(Leg(4).altitude, 31);
  EXPECT_EQ(Row(8), " RW10R | ---/0031");
  EXPECT_EQ(M().navRadio.ilsTuneState, 1);
  EXPECT_NEAR(M().navRadio.ilsFrequency, 111.3f, 0.01f);

  Enter("10R", 5);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Clear();
  Enter("09", 5);
  EXPECT_EQ(MessageThenClear(), "NOT IN DATABASE");
}

// A runway typed on a line with a leg used to report success (scratchpad
// cleared, modification started, ILS armed) and place nothing.
TEST_F(LegsWaypoints, RunwayOnALineWithoutTheRunwayLaterIsRefused) {
  M().navRadio.ilsTuneState = 2;
  const auto before = RouteImage(Rte(1));
  Enter("10L", 2);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(M().navRadio.ilsTuneState, 2);
  Restore();
  EXPECT_EQ(Scratchpad(), "10L");
}

TEST_F(LegsWaypoints, RunwayOnALineClosesUpToTheRunwayLeg) {
  Enter("10R", 4);
  Enter("RW10R", 2);
  EXPECT_EQ(Names(), "SEA RW10R");
}

TEST_F(LegsWaypoints, PickUpCopiesDownAndPutsTheLegIntoTheOtherRoute) {
  Enter("UBG090/10", 4);
  // EXEC must come before the change of route: while a modification is pending, left key 6 is
  // ERASE and would remove the new leg instead of showing RTE 2.
  Key(FK_EXEC);
  Lsk(4, false);
  EXPECT_EQ(Scratchpad(), "UBG090.0/010.0");
  procstest::MakeRoute(Rte(2), {"HQM", "YKM"});
  Lsk(6, false);  // RTE 2 LEGS
  EXPECT_EQ(S().legsRouteShown, 2);
  // The scratchpad still holds the picked-up text after the page change, and the leg arrives with
  // its kind, bearing and distance, not just as a position.
  Lsk(2, false);
  ASSERT_EQ(Names(2), "HQM UBG01 ---- YKM");
  EXPECT_EQ(Leg(2, 2).legKind, LEG_PLACE_BEARING_DISTANCE);
  EXPECT_FLOAT_EQ(Leg(2, 2).refBearing, 90.0f);
  EXPECT_FLOAT_EQ(Leg(2, 2).refDistance, 10.0f);
  EXPECT_EQ(Names(1), "SEA OLM BTG UBG01");
}

TEST_F(LegsWaypoints, DirectToOnLineOneOfTheFirstSubPageOnly) {
  Enter("JAWBN", 1);
  EXPECT_EQ(Names(), "JAWBN ---- SEA OLM BTG");
  EXPECT_EQ(Leg(1).activeFlag, 1);
  EXPECT_EQ(M().fromPointRequest, 1);
  Lsk(6, false);
  M().fromPointRequest = 0;
  AppendLeg(Rte(1), 46.20, -122.75, 1000.0f, "KRATR");
  AppendLeg(Rte(1), 45.3548, -122.9760, 117.4f, "UBG");
  AppendLeg(Rte(1), 46.9470, -124.1497, 117.7f, "HQM");
  RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(S().legsPage, 2);
  Enter("JAWBN", 1);
  EXPECT_EQ(Names(), "SEA OLM BTG KRATR UBG JAWBN ---- HQM");
  EXPECT_EQ(M().fromPointRequest, 0);
}

// The upper half of procTurn holds the turn, 1 for L and 2 for R, and the lower half holds the
// fly-over mark. .VEC and .CHA add a leg of their own, while .DMI and .WPT alter the leg on the
// line.
TEST_F(LegsWaypoints, DotEntriesOnTheGround) {
  Enter(".VEC/160/L/H", 4);
  ASSERT_EQ(Names(), "SEA OLM BTG VECTORS");
  EXPECT_EQ(Leg(4).procLegType, PROC_VECTORS);
  EXPECT_EQ(Leg(4).procCourse, 160);
  EXPECT_EQ(Leg(4).procTurn >> 16, 1u);
  EXPECT_EQ(Leg(4).procHeading, 1);
  EXPECT_EQ(Cell(7, 2), "");  // no distance to vectors
  Lsk(6, false);

  Enter(".DMI/12/090/L/H", 1);
  EXPECT_EQ(Leg(1).procLegType, PROC_FIX_DME);
  EXPECT_STREQ(Leg(1).name, "SEA/12");
  EXPECT_EQ(Leg(1).procTurn, 0x10001u);
  EXPECT_FLOAT_EQ(Leg(1).procValue, 12.0f);
  Lsk(6, false);

  Leg(2).legKind = LEG_AIRWAY;
  Enter(".DMI/12/090/L/H", 2);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  Clear();

  // FL150 is stored as 15000 feet and also gives the leg its name, in parentheses.
  Enter(".CHA/FL150/090/R/T", 3);
  ASSERT_EQ(Names(), "SEA OLM (15000) BTG");
  EXPECT_EQ(Leg(3).altitude, 15000);
  EXPECT_EQ(Leg(3).altitudeKind, ALT_ABOVE);
  Lsk(6, false);

  // .WPT/R/B turns 1 into 0x20000: the right turn is set and the fly-over mark cleared, with name
  // and kind kept.
  Leg(3).procTurn = 1u;  // fly-over, any turn
  const int32_t kind = Leg(3).legKind;
  Enter(".WPT/R/B", 3);
  EXPECT_STREQ(Leg(3).name, "BTG");
  EXPECT_EQ(Leg(3).legKind, kind);
  EXPECT_EQ(Leg(3).procTurn, 0x20000u);

  for (const char* refused : {".VEC/360/L/H", ".DMI/99/090/L/H", ".CHA/FL099/090/R/T", ".VRI/27/090/A/T"}) {
    Enter(refused, 2);
    EXPECT_EQ(MessageThenClear(), "INVALID ENTRY") << refused;
    Clear();
  }
  // The name shows the distance rounded to whole miles, so 98.9 reads as 99.
  Enter(".DMI/98.9/090/L/H", 1);
  EXPECT_STREQ(Leg(1).name, "SEA/99");
}

TEST_F(LegsWaypoints, VectorsAreRefusedInTheAir) {
  S().onGround = 0;
  Enter(".VEC/160/L/H", 4);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  EXPECT_EQ(Names(), "SEA OLM BTG");
}

// These placers take the leg to place at, and a null pointer means behind the last leg. They
// report through their return code instead of a scratchpad message, and the failing calls in the
// middle must leave the names as they were.
TEST_F(LegsWaypoints, RteToTwinsPlaceAtARowOrBehindTheLastLeg) {
  EXPECT_EQ(RteToIdentWaypoint(PlacerPartsOf(M()), Rte(1), &Leg(2), "JAWBN"), PLACE_DONE);
  EXPECT_EQ(Names(), "SEA JAWBN ---- OLM BTG");
  EXPECT_EQ(Leg(3).legKind, LEG_WAYPOINT);
  EXPECT_EQ(RteToPlaceBearingDistance(PlacerPartsOf(M()), Rte(1), nullptr, "UBG090/10"), PLACE_DONE);
  EXPECT_EQ(Names(), "SEA JAWBN ---- OLM BTG UBG01");
  EXPECT_EQ(Leg(6).legKind, LEG_PLACE_BEARING_DISTANCE);
  EXPECT_EQ(RteToLatLonWaypoint(PlacerPartsOf(M()), Rte(1), &Leg(4), "N46W122"), PLACE_DONE);
  EXPECT_EQ(Names(), "SEA JAWBN ---- N46W122 ---- OLM BTG UBG01");
  EXPECT_EQ(Leg(5).legKind, LEG_LATLON);  // the discontinuity takes the form's kind
  Rte(1).interceptCourse = 90;
  EXPECT_EQ(RteToPlaceBearingPlaceBearing(PlacerPartsOf(M()), Rte(1), &Leg(2), "HQM090/BTG090"), PLACE_NO_CROSSING);
  EXPECT_EQ(RteToPlaceBearingDistance(PlacerPartsOf(M()), Rte(1), &Leg(2), "ZZZ090/10"), PLACE_NOT_IN_DATABASE);
  EXPECT_EQ(RteToPlaceBearingPlaceBearing(PlacerPartsOf(M()), Rte(1), &Leg(2), "ZZZ090/BTG000"), PLACE_NOT_IN_DATABASE);
  EXPECT_EQ(Names(), "SEA JAWBN ---- N46W122 ---- OLM BTG UBG01");
  // BTG stands later in the route, so the legs from JAWBN up to it are removed and UBG01 after it
  // survives.
  EXPECT_EQ(RteToIdentWaypoint(PlacerPartsOf(M()), Rte(1), &Leg(2), "BTG"), PLACE_DONE);  // closes up
  EXPECT_EQ(Names(), "SEA BTG UBG01");
  // Several places named SEA: handed to SELECT DESIRED WAYPOINT, which the
  // entry handler shows (the placer leaves the page to the CDU).
  const int32_t shown = M().PageId;
  EXPECT_EQ(RteToPlaceBearingDistance(PlacerPartsOf(M()), Rte(1), &Leg(2), "SEA090/10"), PLACE_SELECT);
  EXPECT_EQ(M().PageId, shown);
  EXPECT_EQ(S().selectPurpose, 1);
  EXPECT_FLOAT_EQ(S().pendingDistance, 10.0f);
}

// A reference place read from a file may fill its field without a terminator;
// the copy-down stops at the field's end and at the scratchpad's 24 characters.
TEST_F(LegsWaypoints, CopyDownOfAnUnterminatedPlaceStaysInTheScratchpad) {
  Leg(2).legKind = LEG_PLACE_BEARING_DISTANCE;
  std::memset(Leg(2).refPlace, 'A', sizeof Leg(2).refPlace);
  Leg(2).refBearing = 90.0f;
  Leg(2).refDistance = 10.0f;
  Lsk(2, false);
  // Sixteen characters of the place leave eight of the 24 for the rest, so "090.0/010.0" is cut
  // after "/01".
  EXPECT_EQ(Scratchpad(), "AAAAAAAAAAAAAAAA090.0/01");
  EXPECT_EQ(M().scratchpadLength, 24);
}

// The seven characters leave no room for a "/12" suffix, so the name stays as it was, while the
// leg type is still set.
TEST_F(LegsWaypoints, SpecialLegNamesKeepTheSevenCharactersOfAName) {
  std::memcpy(Leg(1).name, "ABCDEFG", 8);
  Enter(".DMI/12/090/L/H", 1);
  EXPECT_STREQ(Leg(1).name, "ABCDEFG");
  EXPECT_EQ(Leg(1).procLegType, PROC_FIX_DME);
}

}  // namespace
