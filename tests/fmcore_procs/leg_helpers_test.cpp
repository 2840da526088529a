// Leg queries and the route editing helpers: same fix, generated names, sorting,
// cell fonts, wind components, comma lists, runway extension and runway lists.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/systems/cdu_screen_buffer.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/leg_editing/comma_list.h"
#include "fmcore/route/leg_editing/constraint_font.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_editing/runway_legs.h"
#include "fmcore/route/leg_editing/wind_components.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using procstest::MakeRoute;
using Names = std::vector<std::string>;

TEST(SameFixTest, WithinATenthOfADegree) {
  RouteLeg a{}, b{};
  std::strcpy(a.name, "SEA");
  std::strcpy(b.name, "SEA");
  a.lat = 47.0;
  a.lon = -122.0;
  const struct { double dLat, dLon; const char* other; int same; } cases[] = {
      {0.05, 0.05, "SEA", 1}, {0.2, 0.0, "SEA", 0}, {0.0, -0.2, "SEA", 0}, {0.0, 0.0, "SEAX", 0}};
  for (const auto& c : cases) {
    b.lat = a.lat + c.dLat;
    b.lon = a.lon + c.dLon;
    std::strcpy(b.name, c.other);
    EXPECT_EQ(SameFix(a, b), c.same) << c.dLat << " " << c.dLon << " " << c.other;
  }
}

TEST(GeneratedNameTest, CountsTwoDigitNamesOfTheFirstThreeLetters) {
  RouteRecord route{};
  // The result is the count of matching names plus one. Only ELM01 and ELM03 count, which gives 3.
  // ELM1X and ELMAA do not end in two digits, ELM001 has three, and ELM02 is made a discontinuity
  // below.
  MakeRoute(route, {"ELM01", "ELM03", "ELM1X", "ELM001", "ELMAA", "ELM02"});
  FindLeg(route.legs, 6)->discontinuity = 1;  // a discontinuity never counts
  EXPECT_EQ(NextGeneratedNameNumber("ELMAAAA", route), 3);
  EXPECT_EQ(NextGeneratedNameNumber("OLM", route), 1);
  char name[8];
  // The name is made of up to three letters and a number of at least two digits, so 3 is written
  // as 03 while 123 keeps all its digits.
  FormatGeneratedName(name, "ELMAAAA", 3);
  EXPECT_STREQ(name, "ELM03");
  FormatGeneratedName(name, "SE", 123);
  EXPECT_STREQ(name, "SE123");
  ClearRoute(route);
}

TEST(SortByDistanceTest, NearestFirstAndRenumbered) {
  RouteRecord route{};
  AppendLeg(route, 50.0, 0.0, 0, "FAR");
  AppendLeg(route, 40.5, 0.0, 0, "NEAR");
  AppendLeg(route, 45.0, 0.0, 0, "MID");
  // Seen from latitude 40 the legs lie 10, 0.5 and 5 degrees away, so the last two move ahead of
  // FAR. Numbers and links must follow the new order, and the new first leg must have no prev left
  // from its old place.
  SortLegsByDistance(route, 40.0, 0.0);
  EXPECT_EQ(LegNames(route), (Names{"NEAR", "MID", "FAR"}));
  std::vector<int> numbers;
  for (const RouteLeg* l : procstest::Legs(route)) numbers.push_back(l->legNumber);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FirstLeg(route.legs)->prev, nullptr);
  ClearRoute(route);
}

TEST(KindSearchTest, FirstAndLastSkipDiscontinuities) {
  RouteRecord route{};
  MakeRoute(route, {"R1", "A", "R2", "R3"});
  // Legs 1, 3 and 4 are runway legs, but leg 1 also becomes a discontinuity, so the first search
  // passes over it and gives 3. A kind that is not in the route gives -1.
  for (int n : {1, 3, 4}) FindLeg(route.legs, static_cast<int16_t>(n))->legKind = LEG_RUNWAY;
  FindLeg(route.legs, 1)->discontinuity = 1;
  EXPECT_EQ(FindFirstLegByKind(route, LEG_RUNWAY), 3);
  EXPECT_EQ(FindLastLegByKind(route, LEG_RUNWAY), 4);
  EXPECT_EQ(FindFirstLegByKind(route, LEG_SID), -1);
  EXPECT_EQ(HasRunwayLeg(route), 1);
  ClearRoute(route);
}

TEST(ConstraintFontTest, LargeForConstraintsSmallForPredictions) {
  RouteLeg leg{};
  // The same text changes font with the flags. The altitude flag sits in the low 16 bits and the
  // speed flag is shifted up by 16. With only one of them set, a text with both parts gets a mixed
  // code, 1004 or 104; a text without a slash, or one of dashes, stays large.
  const struct { uint32_t flags; const char* text; int32_t font; } cases[] = {
      {NO_CONSTRAINT, "- - -/- - - - -", CDU_FONT_LARGE},
      {NO_CONSTRAINT, "250/FL240", CDU_FONT_SMALL},
      {0, "250/FL240", CDU_FONT_LARGE},
      {NO_ALT_CONSTRAINT, "250/FL240", 1004},
      {NO_SPEED_CONSTRAINT << 16, "250/FL240", 104},
      {NO_ALT_CONSTRAINT, "FL240", CDU_FONT_LARGE},
  };
  for (const auto& c : cases) {
    leg.constraintFlags = c.flags;
    EXPECT_EQ(ConstraintFontCode(leg, c.text), c.font) << std::hex << c.flags << " " << c.text;
  }
}

TEST(WindComponentsTest, HeadwindAlongCrosswindFromTheRight) {
  // The direction is where the wind blows from, and along is positive for a headwind: on heading
  // 360, wind from 180 gives -20. Cross is positive from the right, so wind from north on heading
  // 90 comes from the left and gives -10. Directions 0 and 360 both mean north.
  const struct { float heading, speed, direction; int along, cross; } cases[] = {
      {360, 20, 90, 0, 20}, {360, 20, 180, -20, 0}, {360, 20, 360, 20, 0}, {90, 10, 0, 0, -10}};
  for (const auto& c : cases) {
    // No case expects 99, so a component that is not written shows up, even where the right answer
    // is 0.
    int along = 99, cross = 99;
    WindComponents(along, cross, c.heading, c.speed, c.direction);
    EXPECT_EQ(along, c.along) << c.heading << "/" << c.direction;
    EXPECT_EQ(cross, c.cross) << c.heading << "/" << c.direction;
  }
}

TEST(CommaListTest, WholeItemsOnly) {
  const std::string longItem(50, 'X');
  // Neither a shorter nor a longer text matches, so 27 and 27L differ in both directions. A null
  // list sets no limit and accepts the name. An item of 50 characters is not found even when the
  // list holds exactly that text.
  const struct { const char* name; const char* list; int32_t in; } cases[] = {
      {"27L", "09R,27L", 1}, {"27L", "27", 0}, {"27", "27L", 0}, {"27L", nullptr, 1},
      {"09R", "09R", 1},     {"", "09R,,27L", 1}, {longItem.c_str(), longItem.c_str(), 0}};
  for (const auto& c : cases) EXPECT_EQ(IsInCommaList(c.name, c.list), c.in) << c.name << " in " << (c.list ? c.list : "null");
}

class RunwayExtensionTest : public ::testing::Test {
 protected:
  // All tests of this fixture extend runway 10R; the runway leg is named RW10R and its extension
  // RX10R.
  void SetUp() override { std::strcpy(route_.destRunway.runway, "10R"); }
  void TearDown() override { ClearRoute(route_); }
  RouteRecord route_{};
};

TEST_F(RunwayExtensionTest, DiscontinuityInFrontUnlessOneIsThere) {
  MakeRoute(route_, {"A", "RW10R"});
  FindLeg(route_.legs, 2)->legKind = LEG_RUNWAY;
  ASSERT_EQ(InsertRunwayExtension(route_, 45.5, -123.0), 1);
  EXPECT_EQ(LegNames(route_), (Names{"A", "-", "RX10R", "RW10R"}));
  EXPECT_EQ(FindLeg(route_.legs, 3)->legKind, LEG_PLACEHOLDER);
  // Only the extension goes; the discontinuity put in with it stays. The second insertion
  // therefore finds one in front of the runway and adds no other, so repeated use does not pile
  // them up.
  RemovePlaceholderLeg(route_);
  EXPECT_EQ(LegNames(route_), (Names{"A", "-", "RW10R"}));
  ASSERT_EQ(InsertRunwayExtension(route_, 45.5, -123.0), 1);
  EXPECT_EQ(LegNames(route_), (Names{"A", "-", "RX10R", "RW10R"}));
}

// With no leg ahead of the runway there is nothing to separate, so no discontinuity is added. The
// extension becomes leg 1 and takes the active flag.
TEST_F(RunwayExtensionTest, FirstLegRunwayGetsAnActiveExtension) {
  MakeRoute(route_, {"RW10R"});
  route_.legs->legKind = LEG_RUNWAY;
  ASSERT_EQ(InsertRunwayExtension(route_, 45.5, -123.0), 1);
  EXPECT_EQ(LegNames(route_), (Names{"RX10R", "RW10R"}));
  EXPECT_EQ(FirstLeg(route_.legs)->activeFlag, 1);
}

// The runway leg fills the last free place. The insertion must return 0 before it touches the
// list, without leaving half of its legs behind.
TEST_F(RunwayExtensionTest, NoRoomNoChange) {
  for (int i = 0; i < MAX_ROUTE_LEGS - 1; ++i) AppendLeg(route_, 0, 0, 0, "X");
  AppendLeg(route_, 0, 0, 0, "RW10R")->legKind = LEG_RUNWAY;
  EXPECT_EQ(InsertRunwayExtension(route_, 45.5, -123.0), 0);
  EXPECT_EQ(route_.legCount, MAX_ROUTE_LEGS);
}

TEST(StaleRunwayTest, ARecordOfAnotherAirportCountsAsAbsent) {
  RouteRecord rte1{}, rte2{};
  // Each route is compared with its own destination. Rte1 goes to KPDX but holds a KSEA runway, so
  // its length is zeroed; rte2 goes to KSEA and keeps the same record.
  std::strcpy(rte1.destination, "KPDX");
  std::strcpy(rte1.destRunway.icao, "KSEA");
  rte1.destRunway.runwayLength = 11901;
  std::strcpy(rte2.destination, "KSEA");
  std::strcpy(rte2.destRunway.icao, "KSEA");
  rte2.destRunway.runwayLength = 11901;
  ClearStaleDestinationRunways(rte1, rte2);
  EXPECT_EQ(rte1.destRunway.runwayLength, 0);
  EXPECT_EQ(rte2.destRunway.runwayLength, 11901);
}

class RunwayListTest : public procstest::SimFolderTest {};

// The file lists the runways out of order, and the airport is asked for in lower case.
TEST_F(RunwayListTest, DesignatorsInAscendingOrder) {
  WriteFile("Marovan Didededivod/navdata/wpNavAPT.txt",
            "LONDON HEATHROW         EGLL27L12008275 51.464872  -0.429331109.50275   83\n"
            "LONDON HEATHROW         EGLL09R12008095 51.464700  -0.482200109.50095   83\n"
            "LONDON HEATHROW         EGLL27R12802275 51.477684  -0.428619110.30275   83\n"
            "LONDON HEATHROW         EGLL09L12802095 51.477500  -0.485000110.30095   83\n");
  LoadNavAirports(Fmc().navDb);
  int32_t count = 0;
  RunwayListNode* list = ListAirportRunways(Fmc().navDb, "egll", &count);
  EXPECT_EQ(count, 4);
  Names got;
  // Items count from 1 and a number past the end gives null, which ends this loop; 0 gives null as
  // well.
  for (int n = 1; RunwayListItem(list, n) != nullptr; ++n) got.emplace_back(RunwayListItem(list, n));
  EXPECT_EQ(got, (Names{"09L", "09R", "27L", "27R"}));
  EXPECT_EQ(RunwayListItem(list, 0), nullptr);
  FreeRunwayList(list);
  // An airport without runways also sets count back, here from the 4 of the call before to 0.
  EXPECT_EQ(ListAirportRunways(Fmc().navDb, "KXXX", &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(RunwayListTest, ApproachForTheRouteRunway) {
  LoadSampleWorld();
  int32_t count = 0;
  ProcedureListNode* list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KPDX", &count);
  RouteRecord route{};
  MakeRoute(route, {"A", "RW28L"});
  EXPECT_EQ(FindApproachForRunway(route, list), 0);  // not a runway leg yet
  // The name RW28L alone was not enough; the leg kind makes it the arrival runway. The result is a
  // list position counted from 1, with 0 for no match or no list.
  FindLeg(route.legs, 2)->legKind = LEG_RUNWAY;
  // RUNWAYS, 03, 10L, 10R, 21, 28L, 28R without the library's approaches.
  EXPECT_EQ(FindApproachForRunway(route, list), 6);
  EXPECT_EQ(FindApproachForRunway(route, nullptr), 0);
  FreeProcedureList(list);
  ClearRoute(route);
}

}  // namespace
