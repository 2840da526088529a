/*
 * Checks how an ident held by several places in the navigation database is narrowed to one. An
 * entry typed on the VIA/TO or LEGS page opens PAGE_SELECT_WPT, which lists the candidates by
 * distance, two screen rows to each. A line key picks one, the waiting entry is then completed
 * with it, and the page it came from returns. Two tests also call the counting or listing
 * functions directly, and SevenNavaids swaps in its own navaid file to exercise sorting and
 * paging.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fmcore/nav/geodesy.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/waypoint_select/waypoint_candidates.h"
#include "rte_via_to_fixture.h"

namespace {

class SelectWaypoint : public ViaToTest {
 protected:
  std::string ListOf(int rows = 6) {
    std::string text;
    for (int r = 1; r <= 2 * rows; ++r) text += Row(r) + "\n";
    return text;
  }
};

TEST_F(SelectWaypoint, RteToOfAnIdentWithTwoPlacesAppendsTheChoice) {
  To("SEA", 1);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 1/1  ");
  // The VORTAC is nearer the aircraft at KSEA than the NDB.
  EXPECT_EQ(Row(1), "    SEA | VORTAC");
  // The literal is split after \xB0 because a hex escape swallows every hex digit that follows, so
  // the minutes would become part of it. The minutes come from the decimal part of the latitude:
  // 0.4354 x 60 gives 26.1.
  EXPECT_EQ(Row(2), "N47\xB0" "26.1 W122\xB0" "18.6");
  EXPECT_EQ(Row(3), "    SEA | NDB");
  EXPECT_EQ(Row(4), "N47\xB0" "30.0 W122\xB0" "12.0");
  EXPECT_EQ(Row(5), "");
  Lsk(1, true);
  ASSERT_EQ(Names(), "SEA");
  EXPECT_FLOAT_EQ(Leg(1).navFrequency, 116.8f);
  EXPECT_EQ(Leg(1).legKind, LEG_WAYPOINT);
  EXPECT_EQ(M().PageId, PAGE_RTE_VIA_TO);
  EXPECT_EQ(Row(2), "  - - - - - | SEA  ");
}

TEST_F(SelectWaypoint, RteToOnARowWithAWaypointPutsTheChoiceInFrontOfIt) {
  To("SEA", 1);
  // With the selection page up, this key answers it by taking the VORTAC; it is not a VIA entry on
  // row 1. Without it the next TO would be typed on the wrong page.
  Lsk(1, false);
  To("BTG", 2);
  To("YKM", 2);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  Lsk(2, false);
  EXPECT_EQ(Names(), "SEA YKM ---- BTG");
  EXPECT_EQ(M().PageId, PAGE_RTE_VIA_TO);
}

TEST_F(SelectWaypoint, LegsEntriesCompleteOnTheActiveRoute) {
  To("SEA", 1);
  Lsk(1, false);
  To("OLM", 2);
  To("BTG", 3);
  Activate();
  Show(PAGE_LEGS);
  S().legsRouteShown = 1;
  S().legsPage = 1;
  // To and Via make this call themselves, but an entry typed straight onto LEGS has to ask for it,
  // so that no candidate list from an earlier choice is left over.
  Between();
  Type("SEA");
  Lsk(3, false);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  // Sorted from BTG, the leg the entry goes in front of.
  EXPECT_EQ(Row(1), "    SEA | VORTAC");
  Lsk(2, false);
  EXPECT_EQ(Names(), "SEA OLM SEA ---- BTG");
  // Both candidates are named SEA, so the frequency is what shows that row 2, the NDB, was taken;
  // the VORTAC would give 116.8.
  EXPECT_FLOAT_EQ(Leg(3).navFrequency, 362.0f);
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(Row(0), "MOD RTE 1 LEGS | 1/2    ");
  Lsk(6, false);  // ERASE
  ASSERT_EQ(Names(), "SEA OLM BTG");

  // On line 1 the choice is a direct-to.
  Between();
  Type("YKM");
  Lsk(1, false);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  Lsk(2, true);
  EXPECT_EQ(Names(), "YKM ---- SEA OLM BTG");
  EXPECT_EQ(Leg(1).activeFlag, 1);
  EXPECT_EQ(M().fromPointRequest, 1);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
}

TEST_F(SelectWaypoint, PlacesOfPlaceBearingEntriesChosenOneAfterTheOther) {
  Show(PAGE_LEGS);
  S().legsRouteShown = 2;
  S().legsPage = 1;
  Type("SEA135/YKM270");
  Lsk(1, false);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Row(1), "    SEA | VORTAC");
  // This settles SEA only. YKM is ambiguous too, so the same page stays up with a new list, and
  // the point is computed after the second choice.
  Lsk(1, false);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Row(1), "    YKM | NDB");
  EXPECT_EQ(Row(3), "    YKM | VORTAC");
  Lsk(2, false);
  ASSERT_EQ(Names(2), "SEA01");
  const RouteLeg& p = Leg(1, 2);
  EXPECT_NEAR(p.lat, 46.917, 0.001);
  EXPECT_NEAR(p.lon, -121.955, 0.001);
  EXPECT_NEAR(GreatCircleDistance(47.4354, -122.3097, p.lat, p.lon), 34.3, 0.05);
  EXPECT_FLOAT_EQ(p.refBearing, 135.0f);
  EXPECT_EQ(p.legKind, LEG_PLACE_BEARING_PLACE_BEARING);
  EXPECT_STREQ(p.refPlace, "SEA");
  // refPlace holds both idents in one buffer, the second starting 8 characters in. The leg's own
  // name comes from the first ident plus a two-digit number, here SEA01.
  EXPECT_STREQ(p.refPlace + 8, "YKM");
  EXPECT_EQ(M().PageId, PAGE_LEGS);

  // Courses that never meet: LEGS, INVALID ENTRY, and CLR gives the entry back.
  ClearRoute(Rte(2));
  Between();
  Type("SEA270/YKM270");
  Lsk(1, false);
  Lsk(1, false);
  Lsk(2, false);
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  EXPECT_EQ(Rte(2).legCount, 0);
  Key(FK_CLR);
  EXPECT_EQ(Scratchpad(), "SEA270/YKM270");
  Key(FK_CLR_ALL);

  // A place/bearing/distance asks for its place once.
  Between();
  Type("YKM270/20");
  Lsk(1, false);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  Lsk(2, false);
  ASSERT_EQ(Names(2), "YKM01");
  EXPECT_NEAR(GreatCircleDistance(46.5703, -120.4447, Leg(1, 2).lat, Leg(1, 2).lon), 20.0, 0.01);
  EXPECT_FLOAT_EQ(Leg(1, 2).refBearing, 270.0f);
}

// One place of a place-bearing pair ambiguous, the other not: the point lies on
// both courses (true = magnetic + the variation at each place) whichever it is.
TEST_F(SelectWaypoint, PlaceBearingPairWithOneAmbiguousPlace) {
  const struct {
    const char* entry;
    const char* name;
    const char* first;
    const char* second;
  } cases[] = {{"SEA205/BTG295", "SEA01", "SEA", "BTG"}, {"BTG295/SEA205", "BTG01", "BTG", "SEA"}};
  const double sea[2] = {47.4354, -122.3097}, btg[2] = {45.7477, -122.5922};
  for (const auto& c : cases) {
    // RTE 2 is emptied on each pass so that Names(2) holds just the new point.
    ClearRoute(Rte(2));
    Show(PAGE_LEGS);
    S().legsRouteShown = 2;
    Between();
    Type(c.entry);
    Lsk(1, false);
    ASSERT_EQ(M().PageId, PAGE_SELECT_WPT) << c.entry;
    EXPECT_EQ(Row(1), "    SEA | VORTAC") << c.entry;
    Lsk(1, false);
    ASSERT_EQ(Names(2), c.name) << c.entry;
    const RouteLeg& p = Leg(1, 2);
    EXPECT_STREQ(p.refPlace, c.first);
    EXPECT_STREQ(p.refPlace + 8, c.second);
    // Each bearing stays with its own place whichever way round the entry is typed, so one loop
    // serves both cases. The course is measured from the place to the computed point and compared
    // with magnetic plus variation, wrapped because the sum can pass 360.
    for (const auto& [place, magnetic] : {std::pair{sea, 205.0}, std::pair{btg, 295.0}}) {
      float distance = 0.0f, course = 0.0f;
      DistanceAndCourse(place[0], place[1], p.lat, p.lon, distance, course);
      EXPECT_NEAR(geo::kRouteEditAngles.ToDegrees(course),
                  geo::Wrap0To360OrZero(magnetic + ModelVariationDeg(place[0], place[1])), 0.05)
          << c.entry;
    }
  }
}

TEST_F(SelectWaypoint, AHoldAtFixChoiceWaitsInTheScratchpad) {
  // The state a HOLD AT entry would leave is set by hand, and the matches are counted into
  // identMatches before the page is shown. The choice must land in ROUTE_LEGS_WORK and the
  // scratchpad, leaving RTE 1 without legs.
  S().holdAtFixEntered = 1;
  S().selectFromRte = 0;
  S().legsRouteShown = 1;
  S().selectPurpose = 0;
  ASSERT_EQ(CountIdentMatches(M().navDb, "SEA", &M().identMatches[0]), 2);
  Show(PAGE_SELECT_WPT);
  EXPECT_EQ(Row(3), "    SEA | NDB");
  Lsk(2, false);
  EXPECT_EQ(procstest::LegNames(M().Route(ROUTE_LEGS_WORK)), std::vector<std::string>{"SEA"});
  EXPECT_EQ(Scratchpad(), "HOLD AT SEA");
  EXPECT_EQ(M().PageId, PAGE_LEGS);
  EXPECT_EQ(Rte(1).legCount, 0);
}

TEST_F(SelectWaypoint, AllPlacesFarAwayAreListedInASecondPass) {
  // From this position both SEA places are thousands of miles away. The NDB, lying further north
  // and east, is now the nearer one, so the order is the reverse of that seen from KSEA.
  S().fmcLat = 51.47;
  S().fmcLon = -0.45;
  To("SEA", 1);
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 1/1  ");
  EXPECT_EQ(Row(1), "    SEA | NDB");
  EXPECT_EQ(Row(3), "    SEA | VORTAC");
}

TEST_F(SelectWaypoint, TheNearFilterCountsTheFarCandidateOut) {
  IdentMatchCounts counts{};
  ASSERT_EQ(CountIdentMatches(M().navDb, "ELMAA", &counts), 2);
  ASSERT_EQ(counts.fixCount, 2);
  RouteRecord list{};
  ClearRoute(list);
  // counts is both input and output: it goes in with two fixes, and the one dropped for distance
  // is taken off, leaving 1 to agree with the list.
  BuildWaypointCandidates(M().navDb, list, counts, 47.45, -122.31, 0);
  EXPECT_EQ(procstest::LegNames(list), std::vector<std::string>{"ELMAA"});
  EXPECT_STREQ(FirstLeg(list.legs)->via, "WPT");
  EXPECT_FLOAT_EQ(FirstLeg(list.legs)->navFrequency, 1000.0f);
  EXPECT_EQ(counts.fixCount, 1);
  ClearRoute(list);
}

// Seven navaids of one ident around KSEA, nearest first in the file's order but
// for the last line (a walk that stops one record short never finds it), and one
// of a type the FMC does not know.
class SevenNavaids : public SelectWaypoint {
 protected:
  void SetUp() override {
    SelectWaypoint::SetUp();
    struct Navaid {
      const char* type;
      double lat;
      float frequency;
    };
    // All share one longitude, so latitude alone sets the distance from KSEA at 47.45. The last
    // entry, 47.55, belongs second.
    const Navaid navaids[] = {{"VORD", 47.50, 110.0f}, {"TACN", 47.60, 111.0f}, {"NDB ", 47.70, 300.0f},
                              {"XXX ", 47.75, 0.0f},   {"VOR ", 47.80, 112.0f}, {"DME ", 47.90, 113.0f},
                              {"VORT", 48.00, 114.0f}, {"VORD", 47.55, 115.0f}};
    std::string file;
    for (const Navaid& n : navaids) {
      char line[80];
      // Fixed-width columns: name, ident, type, latitude, longitude, frequency. With the H and
      // line ending they make 63 characters, which fits the 80-byte buffer.
      std::snprintf(line, sizeof line, "%-24s%-5s%-4s%10.6f%11.6f%6.2fH\r\n", "TEST", "TST", n.type, n.lat,
                    -122.31, static_cast<double>(n.frequency));
      file += line;
    }
    // The base SetUp has already entered its route using the earlier database. Freeing drops all
    // of it, so airports and fixes are loaded again along with the new navaids.
    FreeNavDatabase(M().navDb);
    WriteFile(NavFolder().lexically_relative(Root()) / "wpNavAID.txt", file);
    LoadNavAirports(M().navDb);
    LoadNavaids(M().navDb);
    LoadNavFixes(M().navDb);
  }
};

TEST_F(SevenNavaids, SixToASubPageNearestFirst) {
  To("TST", 1);
  ASSERT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 1/2  ");
  EXPECT_EQ(Row(1), "    TST | VORDME");
  EXPECT_EQ(Row(3), "    TST | VORDME");  // the file's last line
  EXPECT_EQ(Row(5), "    TST | TACAN");
  EXPECT_EQ(Row(7), "    TST | NDB");
  // The XXX record at 47.75 would sort between the NDB at 47.70 and this VOR at 47.80. It is left
  // out, which makes seven candidates: six here and one on sub-page 2.
  EXPECT_EQ(Row(9), "    TST | VOR");
  EXPECT_EQ(Row(11), "    TST | DME");
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 2/2  ");
  EXPECT_EQ(Row(1), "    TST | VORTAC");
  EXPECT_EQ(Row(3), "");
  // A key on an empty row does nothing.
  Lsk(3, false);
  EXPECT_EQ(M().PageId, PAGE_SELECT_WPT);
  EXPECT_EQ(Rte(1).legCount, 0);
  Key(FK_NEXT_PAGE);
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 1/2  ");
  // Chosen from sub-page 2; the next choice lists afresh from sub-page 1.
  Key(FK_NEXT_PAGE);
  Lsk(1, false);
  ASSERT_EQ(Names(), "TST");
  EXPECT_DOUBLE_EQ(Leg(1).lat, 48.0);
  To("TST", 1);
  EXPECT_EQ(Row(0), "SELECT DESIRED WAYPOINT | 1/2  ");
  EXPECT_EQ(Row(1), "    TST | VORDME");
}

TEST_F(SevenNavaids, BothKeysOfARowChooseTheSamePlace) {
  for (const bool right : {false, true}) {
    ClearRoute(Rte(1));
    OpenViaTo();
    To("TST", 1);
    Lsk(2, right);
    ASSERT_EQ(Names(), "TST") << right;
    // Rows 1 and 2 both read VORDME, so latitude and frequency are needed to tell which was taken.
    EXPECT_DOUBLE_EQ(Leg(1).lat, 47.55) << right;
    EXPECT_FLOAT_EQ(Leg(1).navFrequency, 115.0f) << right;
  }
}

}  // namespace
