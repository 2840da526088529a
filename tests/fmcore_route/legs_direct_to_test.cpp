#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "fmcore/route/route_upkeep.h"
#include "legs_fixture.h"

namespace {

constexpr double kAircraftLat = 47.60, kAircraftLon = -122.35;  // north of SEA

class LegsDirectTo : public LegsTest {
 protected:
  void SetUp() override {
    LegsTest::SetUp();
    S().onGround = 0;
  }
  // The periodic task that serves the direct-to's FROM point request.
  void NextTick() {
    UpdateActivatedRoute(RouteUpkeepPartsOf(M()), kAircraftLat, kAircraftLon);
    Tick();
  }
  void Fill(int32_t legs) {
    while (Rte(1).legCount < legs) {
      char name[8];
      std::snprintf(name, sizeof name, "W%03d", Rte(1).legCount);
      AppendLeg(Rte(1), 46.0 + Rte(1).legCount * 0.01, -122.0, 0.0f, name);
    }
    RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  }
};

TEST_F(LegsDirectTo, DirectToOffersTheInterceptCourseAbeamPointsAndRouteCopy) {
  Enter("BTG", 1);
  ASSERT_EQ(Names(), "BTG");
  EXPECT_EQ(Leg(1).activeFlag, 1);
  NextTick();
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, kAircraftLat);
  EXPECT_DOUBLE_EQ(Rte(1).fromLon, kAircraftLon);
  EXPECT_EQ(Row(11), "INTC CRS ");
  char course[16];
  std::snprintf(course, sizeof course, "%03d > ", Rte(1).interceptCourse);
  EXPECT_EQ(Cell(12, 4), course);
  EXPECT_EQ(screen_.cells[12][4].font, CDU_FONT_SMALL);
  EXPECT_EQ(Cell(8, 4), "ABEAM PTS > ");
  EXPECT_EQ(Cell(10, 4), "RTE COPY > ");

  Lsk(6, true);  // confirms the course
  EXPECT_EQ(S().interceptEntered, 1);
  EXPECT_EQ(screen_.cells[12][4].font, CDU_FONT_LARGE);

  Enter("270", 6, true);
  EXPECT_EQ(Rte(1).interceptCourse, 270);
  EXPECT_EQ(Cell(12, 4), "270 ");
  EXPECT_NEAR(GreatCircleDistance(Rte(1).fromLat, Rte(1).fromLon, Leg(1).lat, Leg(1).lon), 300.0, 1.0);
  // Inbound 270 magnetic (about 290 true): the FROM point lies east-south-east.
  EXPECT_LT(Rte(1).fromLat, Leg(1).lat - 1.0);
  EXPECT_GT(Rte(1).fromLon, Leg(1).lon + 5.0);

  Enter("X", 6, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
}

TEST_F(LegsDirectTo, AbeamPointsOfThePassedLegsAreFlownAfterExec) {
  Enter("BTG", 1);
  NextTick();
  Lsk(4, true);
  EXPECT_EQ(S().abeamPointsMade, 1);
  EXPECT_EQ(Cell(8, 4), "SELECTED > ");
  EXPECT_EQ(Names(), "BTG");  // the modified route itself stays as it is
  Lsk(5, true);
  EXPECT_EQ(Cell(9, 4), "RTE COPY ");
  EXPECT_EQ(Cell(10, 4), "COMPLETE ");
  EXPECT_EQ(Names(2), "SEA OLM BTG");
  for (const RouteLeg* leg = FirstLeg(Rte(2).legs); leg != nullptr; leg = leg->next)
    if (AltitudeIsPredicted(leg->constraintFlags)) { EXPECT_EQ(leg->altitude, 0); }

  Key(FK_EXEC);
  ASSERT_EQ(Names(), "SEA01 OLM01 BTG");
  EXPECT_EQ(Leg(1).activeFlag, 1);
  EXPECT_EQ(Leg(1).legKind, LEG_PLACE_BEARING_DISTANCE);
  EXPECT_STREQ(Leg(2).refPlace, "OLM");
  // Each point lies on the course from the FROM point to BTG, abeam its fix.
  float d = 0.0f, toBtg = 0.0f, toPoint = 0.0f;
  DistanceAndCourse(kAircraftLat, kAircraftLon, Leg(3).lat, Leg(3).lon, d, toBtg);
  DistanceAndCourse(kAircraftLat, kAircraftLon, Leg(2).lat, Leg(2).lon, d, toPoint);
  EXPECT_NEAR(toPoint, toBtg, 0.001);
  EXPECT_NEAR(GreatCircleDistance(46.9714, -122.9024, Leg(2).lat, Leg(2).lon), Leg(2).refDistance, 0.05);
}

TEST_F(LegsDirectTo, TextOnTheOffersIsRefused) {
  Enter("BTG", 1);
  NextTick();
  Enter("A", 4, true);
  EXPECT_EQ(MessageThenClear(), "INVALID ENTRY");
  EXPECT_EQ(S().abeamPointsMade, 0);
}

// ABEAM PTS used to add one point per leg passed without a room test, so a
// route near 200 legs went past 200.
TEST_F(LegsDirectTo, AbeamPointsThatDoNotAllFitAreNotMade) {
  Fill(198);
  Enter("JAWBN", 1);
  ASSERT_EQ(Rte(1).legCount, 200);
  NextTick();
  Lsk(4, true);
  EXPECT_EQ(MessageThenClear(), "ROUTE FULL");
  EXPECT_EQ(S().abeamPointsMade, 0);
  EXPECT_EQ(Rte(M().fmcState.legsRouteShown).legCount, 200);
  EXPECT_EQ(M().Route(ROUTE_DIRECT_TO_WORK).legCount, 0);
  Key(FK_EXEC);
  EXPECT_EQ(Rte(1).legCount, 200);
}

TEST_F(LegsDirectTo, RoomForLegs) {
  Fill(199);
  const auto before = RouteImage(Rte(1));
  Enter("JAWBN", 2);
  EXPECT_EQ(MessageThenClear(), "ROUTE FULL");
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(RouteImage(Rte(1)), before);
  S().legsPage = 40;
  Enter("JAWBN", 5);  // the entry line, position 200
  EXPECT_EQ(Rte(1).legCount, 200);
  EXPECT_STREQ(Leg(200).name, "JAWBN");
  S().legsPage = 41;
  Enter("KRATR", 1);
  EXPECT_EQ(MessageThenClear(), "ROUTE FULL");
  EXPECT_EQ(Rte(1).legCount, 200);
}

// Appending at 200 legs adds nothing; the placers used to write the new leg's
// fields into the old last leg.
TEST_F(LegsDirectTo, AppendingToAFullRouteLeavesTheLastLegAlone) {
  Fill(200);
  const auto before = RouteImage(Rte(1));
  EXPECT_EQ(AppendLatLonWaypoint(PlacerPartsOf(M()), Rte(1), "N46W122"), PLACE_NO_ROOM);
  EXPECT_EQ(AppendPlaceBearingDistance(PlacerPartsOf(M()), Rte(1), "UBG090/10"), PLACE_NO_ROOM);
  EXPECT_EQ(InsertRunwayLeg(RunwayLegPartsOf(M()), Rte(1), nullptr, "10R", 0, 1), 0);
  EXPECT_EQ(RouteImage(Rte(1)), before);
}

}  // namespace
