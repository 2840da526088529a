// Company routes in the text form, and which file a name loads.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/nav/route_files/route_file_access.h"
#include "fmcore/nav/route_files/text_route_file.h"
#include "fmcore/nav/leg_list.h"
#include "host/win/host.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;
// Both folder names are relative to the test's root and end in a slash, so a file name is simply
// appended. The tests put .rte files in this one and the .pln flight plan in the next.
constexpr const char* kCompany = "Marovan Didededivod/navdata/FlightPlans/";
constexpr const char* kFlights = "FLIGHTS/Marovan Didededivod B767-300ER/";

class TextRouteTest : public procstest::SimFolderTest {
 protected:
  // The legs hang from route_ by pointer, so the route is cleared before the base fixture goes.
  void TearDown() override {
    ClearRoute(route_);
    SimFolderTest::TearDown();
  }
  // Goes through a real file on disk: the text is written under the root, then read back by its
  // backslash path. route_ is not cleared here, so a test that loads more than once has to clear
  // it in between.
  void Load(const std::string& text) {
    WriteFile(std::string(kCompany) + "T.rte", text);
    ReadTextRouteFile("\\Marovan Didededivod\\navdata\\FlightPlans\\T.rte", route_);
  }
  RouteRecord route_{};
};

TEST_F(TextRouteTest, ConstraintFlagsFollowWhatTheLineGives) {
  // A zero speed or altitude means that the line gives none. The altitude flag sits in the low 16
  // bits and the speed flag is shifted into the high 16: "280,0,0" sets just the altitude flag,
  // "0,0,8000" just the speed flag, and "250,0,10000" leaves the whole word at 0.
  const struct { const char* speedAlt; uint32_t flags; float speed; int32_t altitude; } cases[] = {
      {"280,0,0", NO_ALT_CONSTRAINT, 280, 0},
      {"0,0,8000", NO_SPEED_CONSTRAINT << 16, 0, 8000},
      {"250,0,10000", 0, 250, 10000},
      {"0,0,0", NO_CONSTRAINT, 0, 0},
  };
  for (const auto& c : cases) {
    ClearRoute(route_);
    Load(std::string("w,SEA,V23,30,47.4354,-122.3097,116.8,") + c.speedAlt + ",2\n");
    // Has to be fatal, because the next line dereferences the leg pointer.
    ASSERT_EQ(route_.legCount, 1) << c.speedAlt;
    const RouteLeg& leg = *route_.legs;
    EXPECT_EQ(leg.constraintFlags, c.flags) << c.speedAlt;
    EXPECT_EQ(leg.speed, c.speed);
    EXPECT_EQ(leg.altitude, c.altitude);
    EXPECT_EQ(leg.legKind, LEG_AIRWAY);
    EXPECT_STREQ(leg.via, "V23");
    EXPECT_FLOAT_EQ(leg.navFrequency, 116.8f);
  }
}

// The second header, EGLL to EGKK, comes after a waypoint and changes nothing. The line tagged x
// is passed over, lines may end in CR LF, and a waypoint line may stop after its longitude.
// Runways are stored with a prefix, so 16L becomes RW16L.
TEST_F(TextRouteTest, HeaderAndWaypointsWithEitherTagCase) {
  Load("H,KSEA,KPDX,16L,10R\r\nw,SEA,,0,47.4354,-122.3097,116.8,0,0,0,0\r\n"
       "h,EGLL,EGKK,27L,08R\r\nW,OLM,V23,30,46.9714,-122.9024\r\nx,ignored\r\nw,BTG,,0,45.7477,-122.5922\r\n");
  EXPECT_STREQ(route_.origin, "KSEA");
  EXPECT_STREQ(route_.destination, "KPDX");
  EXPECT_STREQ(route_.departureRunway, "RW16L");
  EXPECT_STREQ(route_.arrivalRunway, "RW10R");
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "OLM", "BTG"}));
}

TEST_F(TextRouteTest, BadLinesAreSkippedOneByOne) {
  Load("w,,V23,30,47,-122\n"                       // no ident
       "w,NOLAT,,0,,-122\n"                        // no latitude
       "w,FAR,,0,95.0,-122.0\n"                    // off the earth
       "w,LONGIDENT,A-VERY-LONG-AIRWAY-NAME,0,47,-122\n"
       "w,\n"
       "h,KS,KPDX\n"                                // origin too short
       "garbage \x01\x02\xff\n"
       "w,LAST,,0,46.5,-121.5");                   // last line without a line end
  // Of all these lines two give legs. A long ident is cut to 7 characters and a long airway to 15,
  // rather than the line being refused.
  EXPECT_EQ(LegNames(route_), (Names{"LONGIDE", "LAST"}));
  EXPECT_STREQ(FirstLeg(route_.legs)->via, "A-VERY-LONG-AIR");
  EXPECT_STREQ(route_.origin, "");
}

TEST_F(TextRouteTest, TheReaderStopsAtTwoHundredLegs) {
  std::string text;
  for (int i = 0; i < 230; ++i) text += "w,P" + std::to_string(i) + ",,0,45.0,-122.0\n";
  Load(text);
  // The stored count and the collected legs are checked separately, so a reader that stopped
  // counting but went on linking legs would fail.
  EXPECT_EQ(route_.legCount, MAX_ROUTE_LEGS);
  EXPECT_EQ(procstest::Legs(route_).size(), static_cast<size_t>(MAX_ROUTE_LEGS));
}

TEST(RouteLineParsing, HeaderRunwayRule) {
  char o[5], d[5], dep[4], arr[4];
  // The parser gets the text after the tag. A one-character runway gives an empty string and a
  // longer one is cut to three characters, so 10RX becomes 10R. The RW prefix is not added at this
  // stage. The buffers start uninitialised, so the empty result must be written too.
  ASSERT_EQ(ParseRouteHeaderLine("KSEA,KPDX,9,10RX\n", o, d, dep, arr), 1);
  EXPECT_STREQ(dep, "");
  EXPECT_STREQ(arr, "10R");
  // Returns 0 when the destination is missing or the fields are not parted by commas.
  EXPECT_EQ(ParseRouteHeaderLine("KSEA", o, d, dep, arr), 0);
  EXPECT_EQ(ParseRouteHeaderLine("KSEAKPDX10R", o, d, dep, arr), 0);
}

TEST_F(TextRouteTest, FlightPlanIsPreferredAndTheFirstWordDecidesTheForm) {
  WriteFile(std::string(kCompany) + "BOTH.rte", "h,KSEA,KPDX,16L,10R\n");
  WriteFile(std::string(kFlights) + "BOTH.pln", "[flightplan]\n");
  WriteFile(std::string(kCompany) + "TEXT.rte", "h,KSEA,KPDX,16L,10R\n");
  // The length is given because the second byte is zero, where a plain literal would end.
  WriteFile(std::string(kCompany) + "BIN.rte", std::string("\x29\x00\x20\xEE", 4) + "rest");
  WriteFile(std::string(kCompany) + "EMPTY.rte", "");
  // BOTH exists in both folders and the .pln wins. An empty file counts as text. A name that is
  // empty or holds a path separator finds nothing, even though BIN itself exists.
  const struct { const char* name; RouteFileFormat format; } cases[] = {
      {"BOTH", ROUTE_FILE_FLIGHT_PLAN}, {"TEXT", ROUTE_FILE_TEXT}, {"BIN", ROUTE_FILE_BINARY},
      {"EMPTY", ROUTE_FILE_TEXT},       {"NONE", ROUTE_FILE_NONE}, {"..\\BIN", ROUTE_FILE_NONE},
      {"A/B", ROUTE_FILE_NONE},         {"", ROUTE_FILE_NONE}};
  for (const auto& c : cases) EXPECT_EQ(LocateRouteFile(c.name), c.format) << c.name;
}

TEST_F(TextRouteTest, SaveNeedsOriginDestinationAndLegs) {
  std::filesystem::create_directories(Root() / kCompany);
  RouteRecord rte2{};
  FmcStateRecord state{};
  // The first number is 1 to save and 0 to load, the second picks route 1 or 2. The last argument
  // is the located format when loading and 0 when saving.
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 1, "R1", 0), ROUTE_FILE_ORIGIN_AND_DEST_REQD);
  std::strcpy(rte2.origin, "KSEA");
  std::strcpy(rte2.destination, "KPDX");
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 2, "R2", 0), ROUTE_FILE_LEGS_REQD);
  procstest::MakeRoute(rte2, {"SEA"});
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 2, "R2", 0), ROUTE_FILE_NO_MESSAGE);
  EXPECT_EQ(LocateRouteFile("R2"), ROUTE_FILE_BINARY);
  // With route number 3 there is no message, and no file appears either.
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 3, "R3", 0), ROUTE_FILE_NO_MESSAGE);
  EXPECT_EQ(LocateRouteFile("R3"), ROUTE_FILE_NONE);
  ClearRoute(rte2);
}

// A refused write used to come back as a save without a message.
TEST_F(TextRouteTest, SaveThatWritesNothingSaysSo) {
  std::filesystem::create_directories(Root() / kCompany);
  RouteRecord rte2{};
  FmcStateRecord state{};
  std::strcpy(rte2.origin, "KSEA");
  std::strcpy(rte2.destination, "KPDX");
  procstest::MakeRoute(rte2, {"SEA"});
  ASSERT_TRUE(host::DenyFile("\\Marovan Didededivod\\navdata\\FlightPlans", host::kFileFaultCreate));
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 2, "R2", 0), ROUTE_FILE_ERROR_SAVING_DATA);
  EXPECT_EQ(LocateRouteFile("R2"), ROUTE_FILE_NONE);
  host::AllowFile("\\Marovan Didededivod\\navdata\\FlightPlans");
  // The folder is writable again here, so it is the two dots in the name that cause this refusal.
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 2, "R..2", 0), ROUTE_FILE_ERROR_SAVING_DATA);
  EXPECT_EQ(LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 1, 2, "R2", 0), ROUTE_FILE_NO_MESSAGE);
  EXPECT_EQ(LocateRouteFile("R2"), ROUTE_FILE_BINARY);
  ClearRoute(rte2);
}

TEST_F(TextRouteTest, FromPointAfterLoading) {
  LoadSampleWorld();
  FmcStateRecord state{};
  // A position far from KSEA, so a from point taken from the FMC cannot be mistaken for one taken
  // from the airport.
  state.fmcLat = 10.0;
  state.fmcLon = 20.0;
  RouteRecord rte2{};
  WriteFile(std::string(kCompany) + "RWY.rte", "h,KSEA,KPDX,16L,10R\nw,SEA,,0,47.4354,-122.3097\nw,RW10R,,15,45.5887,-122.618\n");
  WriteFile(std::string(kCompany) + "APT.rte", "h,KSEA,KPDX\nw,SEA,,0,47.4354,-122.3097\n");
  WriteFile(std::string(kCompany) + "NONE.rte", "w,SEA,,0,47.4354,-122.3097\n");

  // Three sources for the from point, by what the file gives: with a departure runway its far end,
  // with an airport alone the origin itself, and without a header the FMC position.
  LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 0, 1, "RWY", LocateRouteFile("RWY"));
  EXPECT_NEAR(route_.originLat, 47.4638, 1e-9);  // 16L threshold
  EXPECT_LT(route_.fromLat, 47.4638 - 0.02);      // far end, south of it
  EXPECT_STREQ(route_.originRunway.runway, "16L");
  EXPECT_STREQ(route_.destRunway.runway, "10R");
  EXPECT_EQ(route_.destElevation, 31);

  // Cleared so that the runways of the load before cannot decide the zero lengths checked below.
  ClearRoute(route_);
  LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 0, 1, "APT", LocateRouteFile("APT"));
  EXPECT_DOUBLE_EQ(route_.fromLat, route_.originLat);
  EXPECT_EQ(route_.originRunway.runwayLength, 0);
  EXPECT_EQ(route_.destRunway.runwayLength, 0);

  ClearRoute(route_);
  LoadSaveRouteFile(Fmc().navDb, route_, rte2, state, 0, 1, "NONE", LocateRouteFile("NONE"));
  EXPECT_DOUBLE_EQ(route_.fromLat, 10.0);
  EXPECT_DOUBLE_EQ(route_.fromLon, 20.0);
}

}  // namespace
