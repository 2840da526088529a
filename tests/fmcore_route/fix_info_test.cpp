#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/fix_info/fix_info_geometry.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "legs_fixture.h"

namespace {

// FIX INFO on the active RTE 1 (SEA, OLM, BTG) with the aircraft on the ground
// at KSEA, the simulator's variation 0 and no predictions (vnavPhase 0).
class FixInfo : public LegsTest {
 protected:
  void SetUp() override {
    LegsTest::SetUp();
    S().fmcLat = 47.4490;
    S().fmcLon = -122.3093;
    S().magneticVariation = 0.0f;
    S().vnavPhase = VNAV_PHASE_NONE;
    Key(FK_FIX);
    ASSERT_EQ(M().PageId, PAGE_FIX_INFO);
  }
  FixInfoRecord& Record(int n = 1) { return M().fixInfo[n - 1]; }
  FixInfoEntry& Line(int k, int n = 1) { return Record(n).entries[k - 1]; }
  // The message, then the scratchpad emptied (CLR takes the message away and
  // brings the refused text back; CLR again clears it).
  std::string Refused() {
    const std::string message = MessageThenClear();
    Clear();
    return message;
  }
  int Font(int row, int column) const { return screen_.cells[row][column].font; }
  // HQM with radial 090 on line 1.
  void HqmRadial090() {
    Enter("HQM", 1);
    Enter("090", 2);
  }
  // Predictions at OLM and BTG, as the guidance leaves them.
  void PredictOlmBtg() {
    S().vnavPhase = VNAV_CLIMB;
    Leg(2).predictedTime = 14.0f;
    Leg(2).altitude = 31000;
    Leg(3).predictedTime = 14.5f;
    Leg(3).altitude = 9000;  // 22000 ft below OLM
  }
};

TEST_F(FixInfo, WithoutAFixThePageShowsItsLabelsAndFiveBoxes) {
  EXPECT_EQ(Row(0), "FIX INFO | 1/2    ");
  EXPECT_EQ(Row(1), "  FIX | BRG/DIS  FR");
  EXPECT_EQ(Row(2), "#####");
  EXPECT_EQ(Row(3), "BRG/DIST | ETA | DTG | ALT");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(11), "PRED | ETA-ALT");
  EXPECT_EQ(Row(12), "");
}

TEST_F(FixInfo, AVortacFixShowsTheAircraftFromItAndEmptyLines) {
  Enter("HQM", 1);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(std::string(Record().fix.name), "HQM");
  EXPECT_EQ(Record().fix.legKind, FIX_KIND_VORTAC);
  EXPECT_EQ(Record().fixEntered, 1);
  EXPECT_EQ(Record().word580, -1.0f);
  EXPECT_EQ(Record().word584, -2);
  EXPECT_EQ(Row(2), "HQM | 069/81");
  EXPECT_NEAR(Record().fix.course, 69.0, 0.5);
  EXPECT_NEAR(Record().fix.distance, 81.0, 0.5);
  for (int row : {4, 6, 8}) EXPECT_EQ(Row(row), " - - - / - -") << row;
  EXPECT_EQ(Row(10), " < ABEAM");
  EXPECT_EQ(Row(12), " < ERASE FIX");
  // An empty scratchpad takes the fix name down.
  Lsk(1, false);
  EXPECT_EQ(Scratchpad(), "HQM");
  EXPECT_EQ(M().scratchpadLength, 3);
}

TEST_F(FixInfo, TheAircraftReadsFromTheFixInTheSimulatorsVariation) {
  Enter("OLM", 1);
  // OLM 30 nm due east of the aircraft: the aircraft bears 270 from it.
  ProjectRhumbLine(Record().fix.lat, Record().fix.lon, 30.0, 270.0, S().fmcLat, S().fmcLon);
  EXPECT_EQ(Cell(2, 2), "270/30");
  // The simulator's variation (10 E) turns it magnetic.
  S().magneticVariation = 10.0f;
  EXPECT_EQ(Cell(2, 2), "260/30");
}

TEST_F(FixInfo, ARadialFindsItsCrossingOnTheFlownRoute) {
  HqmRadial090();
  EXPECT_EQ(Line(1).kind, FIX_ENTRY_RADIAL);
  EXPECT_EQ(Line(1).radial, 90);
  // The great circle from HQM through the point 400 nm along true 110.02 cuts
  // OLM-BTG near 46.67N 122.82W, 57 nm from HQM.
  EXPECT_NEAR(Line(1).lat, 46.67, 0.02);
  EXPECT_NEAR(Line(1).lon, -122.82, 0.02);
  EXPECT_EQ(Line(1).distance, 57);
  EXPECT_EQ(Cell(4, 0), " 090 / 57");
  EXPECT_EQ(Font(4, 0), CDU_FONT_LARGE_FIRST + 6);
  const double dtg = GreatCircleDistance(S().fmcLat, S().fmcLon, Line(1).lat, Line(1).lon);
  EXPECT_EQ(Cell(4, 3), std::to_string(RoundToNearest(dtg)));
  // No predictions: no ETA and no altitude.
  EXPECT_EQ(Line(1).eta, -1.0f);
  EXPECT_EQ(Line(1).altitude, -2.0f);
  EXPECT_EQ(Cell(4, 1), "");
  EXPECT_EQ(Cell(4, 4), "");
  // The copy-down: fix, magnetic bearing and distance to the crossing.
  float distance = 0.0f, course = 0.0f;
  DistanceAndCourse(Record().fix.lat, Record().fix.lon, Line(1).lat, Line(1).lon, distance, course);
  const double magnetic = geo::Wrap0To360OrZero(geo::kRouteEditAngles.ToDegrees(course) -
                                                ModelVariationDeg(Record().fix.lat, Record().fix.lon));
  ASSERT_NEAR(magnetic, 86.7, 0.2);  // the great circle turns on its way from HQM
  char copy[32];
  std::snprintf(copy, sizeof copy, "HQM%05.1f/%05.1f", magnetic, distance);
  Lsk(2, false);
  EXPECT_EQ(Scratchpad(), copy);
}

TEST_F(FixInfo, RadialAndDistanceEntries) {
  Enter("HQM", 1);
  struct Case {
    const char* entry;
    int kind;          // -1: INVALID ENTRY
    const char* line;  // row 4 afterwards
  };
  const Case cases[] = {
      {"/25", FIX_ENTRY_DISTANCE, " - - - / 25"},  // the circle does not reach the route
      {"270/25", FIX_ENTRY_RADIAL_DISTANCE, " 270 / 25"},
      {"/511", FIX_ENTRY_DISTANCE, nullptr},
      {"/0", -1, nullptr},
      {"/512", -1, nullptr},
      {"/", -1, nullptr},
      {"/1234", -1, nullptr},
      {"361", -1, nullptr},
      {"90", -1, nullptr},
      {"090/", -1, nullptr},
      {"ABC", -1, nullptr},
  };
  for (const Case& c : cases) {
    Line(1) = {};
    Type(c.entry);
    Lsk(2, false);
    if (c.kind < 0) {
      EXPECT_EQ(Refused(), "INVALID ENTRY") << c.entry;
      EXPECT_EQ(Line(1).kind, FIX_ENTRY_NONE) << c.entry;
      continue;
    }
    EXPECT_EQ(Scratchpad(), "") << c.entry;
    EXPECT_EQ(Line(1).kind, c.kind) << c.entry;
    if (c.line != nullptr) {
      EXPECT_EQ(Cell(4, 0), c.line) << c.entry;
    }
  }
  // A distance that cuts the route: magnetic bearing in small, distance large.
  Enter("/60", 3);
  ASSERT_TRUE(HasCrossing(Line(2)));
  EXPECT_EQ(Cell(6, 0).substr(4), " / 60");
  EXPECT_EQ(Font(6, 0), CDU_FONT_SMALL_FIRST + 4);
  // DELETE empties the line.
  Enter("DELETE", 3);
  EXPECT_EQ(Line(2).kind, FIX_ENTRY_NONE);
  EXPECT_EQ(Cell(6, 0), " - - - / - -");
}

TEST_F(FixInfo, EachSubPageHasItsOwnRecordAndEraseDropsTheFix) {
  HqmRadial090();
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(M().fixInfoShown, 2);
  EXPECT_EQ(Row(0), "FIX INFO | 2/2    ");
  EXPECT_EQ(Row(2), "#####");
  // OLM has a VORTAC near and a VOR far away: the near one is chosen at once,
  // and the far VOR, left off the list, no longer counts for the kind.
  Enter("OLM", 1);
  EXPECT_EQ(M().PageId, PAGE_FIX_INFO);
  EXPECT_EQ(std::string(Record(2).fix.name), "OLM");
  EXPECT_NEAR(Record(2).fix.lat, 46.9714, 1e-6);
  EXPECT_EQ(Record(2).fix.legKind, FIX_KIND_VORTAC);
  EXPECT_EQ(std::string(Record(1).fix.name), "HQM");
  // The FIX key from another page always opens the first record.
  Key(FK_LEGS);
  Key(FK_FIX);
  EXPECT_EQ(M().fixInfoShown, 1);
  EXPECT_EQ(Row(0), "FIX INFO | 1/2    ");
  EXPECT_EQ(Cell(2, 0), "HQM");
  Lsk(6, false);
  EXPECT_EQ(Record(1).fixEntered, 0);
  EXPECT_EQ(Row(2), "#####");
  EXPECT_EQ(Row(12), "");
  // Entries without a fix do nothing.
  Enter("090", 2);
  EXPECT_EQ(Scratchpad(), "090");
}

TEST_F(FixInfo, AnIdentWithTwoPlacesGoesThroughSelectDesiredWaypoint) {
  for (int page : {1, 2}) {
    M().fixInfoShown = page;
    M().PageId = PAGE_FIX_INFO;
    Enter("SEA", 1);
    ASSERT_EQ(M().PageId, PAGE_SELECT_WPT) << page;
    EXPECT_EQ(S().selectPurpose, page == 1 ? 9 : 10);
    EXPECT_EQ(Row(3), "    SEA | NDB");
    Lsk(2, false);  // the NDB
    EXPECT_EQ(M().PageId, PAGE_FIX_INFO);
    EXPECT_EQ(Record(page).fixEntered, 1);
    EXPECT_EQ(std::string(Record(page).fix.name), "SEA");
    EXPECT_NEAR(Record(page).fix.lat, 47.5, 1e-6);
    // The counts decide the kind: the VORTAC counter.
    EXPECT_EQ(Record(page).fix.legKind, FIX_KIND_VORTAC);
    EXPECT_EQ(Cell(2, 0), "SEA");
    EXPECT_EQ(Names(), "SEA OLM BTG");
    EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  }
}

TEST_F(FixInfo, UnknownIdentsAndALegPickedUpFromLegs) {
  Enter("XYZZY", 1);
  EXPECT_EQ(Refused(), "NOT IN DATABASE");
  Enter("N47W122", 1);
  EXPECT_EQ(Refused(), "INVALID ENTRY");
  Enter("HQM", 1);
  // OLM picked up on LEGS comes over with its position; the kind stays.
  OpenLegs();
  Lsk(2, false);
  ASSERT_EQ(S().copiedLegFromRte1, 1);
  Key(FK_FIX);
  Lsk(1, false);
  EXPECT_EQ(std::string(Record().fix.name), "OLM");
  EXPECT_DOUBLE_EQ(Record().fix.lat, Leg(2).lat);
  EXPECT_EQ(Record().fix.legKind, FIX_KIND_VORTAC);
  EXPECT_EQ(S().copiedLegFromRte1, 0);
  EXPECT_EQ(Scratchpad(), "");
}

TEST(InterpolateAlongSegment, FractionOfTheSegmentClampedAtItsEnd) {
  struct Case {
    double distance, length;
    float time, altitude;
  };
  const Case cases[] = {
      {0.0, 40.0, 14.0f, 20000.0f},   {10.0, 40.0, 14.125f, 17500.0f}, {40.0, 40.0, 14.5f, 10000.0f},
      {55.0, 40.0, 14.5f, 10000.0f},  // beyond the end: the end values
      {5.0, 0.0, 14.0f, 20000.0f},    // no length (a hold on its fix): the start values, not NaN
      {5.0, -1.0, 14.0f, 20000.0f},
  };
  for (const Case& c : cases) {
    float time = 0.0f, altitude = 0.0f;
    InterpolateAlongSegment(14.0f, 20000.0f, 14.5f, 10000.0f, c.distance, c.length, time, altitude);
    EXPECT_FLOAT_EQ(time, c.time) << c.distance << "/" << c.length;
    EXPECT_FLOAT_EQ(altitude, c.altitude) << c.distance << "/" << c.length;
  }
}

TEST_F(FixInfo, EtaAndAltitudeAreInterpolatedOnTheCrossedSegment) {
  PredictOlmBtg();
  HqmRadial090();
  const double f = GreatCircleDistance(Leg(2).lat, Leg(2).lon, Line(1).lat, Line(1).lon) / Leg(2).distance;
  ASSERT_GT(f, 0.05);
  ASSERT_LT(f, 0.95);
  EXPECT_NEAR(Line(1).eta, 14.0 + 0.5 * f, 1e-4);
  EXPECT_NEAR(Line(1).altitude, 31000.0 - 22000.0 * f, 0.5);
  M().perfAct.transitionAltitude = 18000;
  ASSERT_GT(Line(1).altitude, 18000.0f);
  char eta[16], altitude[16];
  std::snprintf(eta, sizeof eta, "%04d z", static_cast<int>(HoursToHhmm(Line(1).eta)));
  std::snprintf(altitude, sizeof altitude, "FL%03d  ", RoundToNearest(Line(1).altitude) / 100);
  EXPECT_EQ(Cell(4, 1), eta);
  EXPECT_EQ(Cell(4, 4), altitude);
  // Below the transition altitude the altitude reads in feet.
  Line(1).altitude = 12345.0f;
  EXPECT_EQ(Cell(4, 4), "12345  ");
  Line(1).altitude = 5000.0f;
  EXPECT_EQ(Cell(4, 4), " 5000  ");
}

// The aircraft on its active waypoint leaves a first segment of no length: the
// crossing there takes the aircraft's own time and altitude instead of NaN.
TEST_F(FixInfo, AFirstSegmentOfNoLengthGivesTheAircraftsTimeAndAltitude) {
  // A FROM point west of SEA so that the 090 radial of a fix north of the line
  // cuts FROM-SEA.
  Rte(1).fromLat = 47.4354;
  Rte(1).fromLon = -123.0;
  S().distanceToActive = 0.0f;
  S().utcHours = 8000.25;
  S().altitudeRounded = 3200;
  S().vnavPhase = VNAV_CLIMB;
  Leg(1).predictedTime = 8000.5f;
  Leg(1).altitude = 9000;
  Enter("OLM", 1);
  Enter("020", 2);
  ASSERT_TRUE(HasCrossing(Line(1)));
  ASSERT_NEAR(Line(1).lat, 47.43, 0.1);
  EXPECT_FALSE(std::isnan(Line(1).eta));
  EXPECT_FLOAT_EQ(Line(1).eta, static_cast<float>(8000.25));
  EXPECT_FLOAT_EQ(Line(1).altitude, 3200.0f);
}

TEST_F(FixInfo, ARadialCrossingTheRouteTwiceSettlesAtTheFirst) {
  // BTG south of HQM's 090 radial, then back north of it.
  auto crossingOf = [&](std::initializer_list<int> legs) {
    ClearRoute(Rte(1));
    const double positions[][2] = {{47.4354, -122.3097}, {45.7477, -122.5922}, {47.3, -121.5}};
    for (int i : legs) AppendLeg(Rte(1), positions[i][0], positions[i][1], 0.0f, "P");
    RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
    Rte(1).fromLat = 200.0;
    Record().recomputeFixInfo = 1;
    RebuildCduPage(M());
    return std::pair<float, float>(Line(1).lat, Line(1).lon);
  };
  HqmRadial090();
  const auto first = crossingOf({0, 1});
  const auto second = crossingOf({1, 2});
  ASSERT_NE(first.first, 200.0f);
  ASSERT_NE(second.first, 200.0f);
  ASSERT_GT(std::fabs(first.second - second.second), 0.2f);
  EXPECT_EQ(crossingOf({0, 1, 2}), first);
}

TEST_F(FixInfo, TheCrossingsAreFoundAgainEvery151Builds) {
  HqmRadial090();
  ASSERT_EQ(Line(1).eta, -1.0f);
  // Predictions arrive: nothing asks for a recompute, so the page's own count
  // brings them in on the 151st build after the last one.
  PredictOlmBtg();
  ASSERT_EQ(M().fixInfoBuildCount, 0);
  for (int i = 1; i < 151; ++i) RebuildCduPage(M());
  EXPECT_EQ(Line(1).eta, -1.0f);
  RebuildCduPage(M());
  EXPECT_GT(Line(1).eta, 14.0f);
  EXPECT_EQ(M().fixInfoBuildCount, 0);
  // A build without a fix restarts the count.
  for (int i = 0; i < 100; ++i) RebuildCduPage(M());
  Lsk(6, false);
  EXPECT_EQ(M().fixInfoBuildCount, 0);
}

TEST_F(FixInfo, TheAbeamPointAndItsCopyDown) {
  // HQM lies outside the turn at OLM, beside no segment; SUMMA is abeam SEA-OLM.
  Enter("HQM", 1);
  Lsk(5, false);
  EXPECT_EQ(Refused(), "INVALID ENTRY");
  EXPECT_EQ(Record().abeam.kind, 0);
  Enter("SUMMA", 1);
  Lsk(5, false);
  EXPECT_EQ(Record().abeam.kind, 1);
  ASSERT_TRUE(HasCrossing(Record().abeam));
  const FixInfoEntry& a = Record().abeam;
  float distance = 0.0f, course = 0.0f;
  DistanceAndCourse(Record().fix.lat, Record().fix.lon, a.lat, a.lon, distance, course);
  char line[24];
  std::snprintf(line, sizeof line, " %03d / %d",
                RoundToNearest(geo::Wrap0To360OrZero(geo::kRouteEditAngles.ToDegrees(course))),
                RoundToNearest(distance));
  EXPECT_EQ(Cell(10, 0), line);
  EXPECT_NE(Cell(10, 3), "");
  Lsk(5, false);
  EXPECT_EQ(Scratchpad().substr(0, 5), "SUMMA");
  Clear();
  Enter("DELETE", 5);
  EXPECT_EQ(Record().abeam.kind, 0);
  EXPECT_EQ(Cell(10, 0), " < ABEAM");
  // A fix far beside every segment has no abeam point.
  Enter("ELN", 1);
  ASSERT_EQ(std::string(Record().fix.name), "ELN");
  Lsk(5, false);
  EXPECT_EQ(Refused(), "INVALID ENTRY");
  EXPECT_EQ(Record().abeam.kind, 0);
}

// A requested abeam point the route no longer passes (200/200) read as a
// bearing and distance to that marker, with a distance to go; it reads as the
// prompt, and the request stays so that the point comes back with the route.
TEST_F(FixInfo, ALostAbeamPointShowsThePromptAndKeepsTheRequest) {
  PredictOlmBtg();
  Enter("SUMMA", 1);
  Lsk(5, false);
  ASSERT_TRUE(HasCrossing(Record().abeam));
  const double olmLon = Leg(2).lon, btgLon = Leg(3).lon;
  Leg(2).lon = olmLon + 3.0;  // the route moved 120 nm east of HQM
  Leg(3).lon = btgLon + 3.0;
  Leg(1).lon += 3.0;
  RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  Rte(1).fromLat = 200.0;
  Record().recomputeFixInfo = 1;
  EXPECT_EQ(Row(10), " < ABEAM");
  EXPECT_EQ(Record().abeam.kind, 1);
  EXPECT_EQ(Record().abeam.lat, 200.0f);
  Leg(1).lon -= 3.0;
  Leg(2).lon = olmLon;
  Leg(3).lon = btgLon;
  RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  Record().recomputeFixInfo = 1;
  RebuildCduPage(M());
  EXPECT_TRUE(HasCrossing(Record().abeam));
  EXPECT_NE(Cell(10, 0), " < ABEAM");
}

}  // namespace
