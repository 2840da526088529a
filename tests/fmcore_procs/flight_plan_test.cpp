// The simulator's flight plans read as routes.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/sim_flight_plan.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;
constexpr const char* kPlnPath = "\\FLIGHTS\\Marovan Didededivod B767-300ER\\P.pln";

// The extra text follows the two airport lines inside the same section, so tests add only the keys
// they are about. The header can be replaced to test how the section name is matched.
std::string Plan(const std::string& extra, const char* header = "[flightplan]") {
  return std::string(header) +
         "\r\ndeparture_id=KSEA, N47* 26.95', W122* 18.47', +000433.00\r\n"
         "destination_id=KPDX, N45* 35.32', W122* 35.81', +000031.00\r\n" + extra;
}

// All waypoints share one position, N46* 30.00' or 46.5 degrees, so tests tell the legs apart by
// name.
std::string Waypoint(int k, const std::string& ident, const std::string& type) {
  return "waypoint." + std::to_string(k) + "=" + ident + ", " + type + ", N46* 30.00', W122* 30.00', +000000.00\r\n";
}

class FlightPlanTest : public procstest::SimFolderTest {
 protected:
  void TearDown() override {
    ClearRoute(route_);
    SimFolderTest::TearDown();
  }
  // Each call overwrites the same plan file and reads into the shared route_. Tests that read in a
  // loop clear route_ first, so no leg of one case is counted in the next.
  int32_t Read(const std::string& text) {
    WriteFile("FLIGHTS/Marovan Didededivod B767-300ER/P.pln", text);
    return ReadSimFlightPlan(kPlnPath, route_);
  }
  RouteRecord route_{};
};

TEST_F(FlightPlanTest, AirportsAtTheEndsAreSkippedEnRouteAirportsKept) {
  // KSEA and KPDX stand first and last and repeat the departure and destination, so they give no
  // legs. KOLM has the same type A but lies between them and stays. K2SUMMA loses its leading K2.
  const std::string text = Plan("departure_position=16L\r\n" + Waypoint(0, "KSEA", "A") + Waypoint(1, "SEA", "V") +
                                Waypoint(2, "KOLM", "A") + Waypoint(3, "K2SUMMA", "I+") + Waypoint(4, "KPDX", "A"));
  EXPECT_EQ(Read(text), 1);
  EXPECT_STREQ(route_.origin, "KSEA");
  EXPECT_STREQ(route_.destination, "KPDX");
  EXPECT_STREQ(route_.departureRunway, "RW16L");
  EXPECT_NEAR(route_.originLat, 47.0 + 26.95 / 60.0, 1e-9);
  // West is negative: 122 degrees and 18.47 minutes become -(122 + 18.47 / 60), about -122.308.
  EXPECT_NEAR(route_.originLon, -(122.0 + 18.47 / 60.0), 1e-9);
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "KOLM", "SUMMA"}));
  EXPECT_NEAR(route_.legs->lat, 46.5, 1e-9);
  EXPECT_EQ(route_.legs->legKind, LEG_WAYPOINT);
}

TEST_F(FlightPlanTest, HundredThirtyWaypointsGiveHundredTwentyOneLegs) {
  std::string keys;
  // The keys run from WP0 to WP129. Leg numbers start at 1 and waypoint numbers at 0, so leg 121
  // is WP120, the last one taken.
  for (int k = 0; k < 130; ++k) keys += Waypoint(k, "WP" + std::to_string(k), "I");
  EXPECT_EQ(Read(Plan(keys)), 1);
  EXPECT_EQ(route_.legCount, 121);
  EXPECT_STREQ(FindLeg(route_.legs, 121)->name, "WP120");
}

TEST_F(FlightPlanTest, NoWaypointsClearsTheRoute) {
  // Two valid airport lines are not enough: without a waypoint the read returns 0 and leaves no
  // leg list.
  EXPECT_EQ(Read(Plan("")), 0);
  EXPECT_STREQ(route_.origin, "");
  EXPECT_STREQ(route_.destination, "");
  EXPECT_EQ(route_.legs, nullptr);
}

TEST_F(FlightPlanTest, DeparturePositionForms) {
  // A single digit is padded for 4 and 4L but not for 4C, which stays RW4C. A long word is cut to
  // four characters after RW.
  const struct { const char* word; const char* runway; } cases[] = {
      {"4", "RW04"}, {"4L", "RW04L"}, {"22R", "RW22R"}, {"4C", "RW4C"}, {"LONGRUNWAYNAME", "RWLONG"}};
  for (const auto& c : cases) {
    ClearRoute(route_);
    Read(Plan(std::string("departure_position=") + c.word + "\r\n" + Waypoint(0, "SEA", "V")));
    EXPECT_STREQ(route_.departureRunway, c.runway) << c.word;
  }
}

TEST_F(FlightPlanTest, MalformedPlans) {
  const std::string longIdent(100, 'Q');
  // A failed read does not undo what it has already stored. With garbage at waypoint.1 the result
  // is 0, yet SEA stays as the one leg and OLM behind it is not reached; a missing destination
  // still leaves the origin set.
  const struct { const char* what; std::string text; int32_t result; size_t legs; const char* origin; } cases[] = {
      {"header in lower case mixed", Plan(Waypoint(0, "SEA", "V"), "[FlightPlan]"), 1, 1, "KSEA"},
      {"wrong header", Plan(Waypoint(0, "SEA", "V"), "[flight]"), 0, 0, ""},
      {"scan fails after one leg", Plan(Waypoint(0, "SEA", "V") + "waypoint.1=garbage\r\n" + Waypoint(2, "OLM", "V")), 0, 1, "KSEA"},
      {"over-long ident", Plan(Waypoint(0, longIdent, "V")), 1, 1, "KSEA"},
      {"destination missing", "[flightplan]\r\ndeparture_id=KSEA, N47* 26.95', W122* 18.47', +000433.00\r\n", 0, 0, "KSEA"},
      {"empty file", "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    ClearRoute(route_);
    EXPECT_EQ(Read(c.text), c.result) << c.what;
    EXPECT_EQ(procstest::Legs(route_).size(), c.legs) << c.what;
    EXPECT_STREQ(route_.origin, c.origin) << c.what;
  }
}

// Minutes count as sixtieths, so 122 degrees 6 minutes is 122.1, and S and W turn the sign.
TEST(DegMinTest, HemispheresGiveTheSign) {
  EXPECT_DOUBLE_EQ(DegMinToDegrees('N', 47, 30), 47.5);
  EXPECT_DOUBLE_EQ(DegMinToDegrees('S', 47, 30), -47.5);
  EXPECT_DOUBLE_EQ(DegMinToDegrees('W', 122, 6), -122.1);
  EXPECT_DOUBLE_EQ(DegMinToDegrees('E', 0, 30), 0.5);
}

}  // namespace
