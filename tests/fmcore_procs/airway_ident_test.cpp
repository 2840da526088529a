// Airways from wpNavRTE.txt and the IDENT texts from fmc_ident.txt.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/nav/route_files/ident_file.h"
#include "host/win/host.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;

// Holds one route per test, to which successive airway readings append their legs.
class AirwayTest : public procstest::SimFolderTest {
 protected:
  // The route is cleared before the base class takes its own setup down.
  void TearDown() override {
    ClearRoute(route_);
    SimFolderTest::TearDown();
  }
  RouteRecord route_{};
};

TEST_F(AirwayTest, WholeFirstWordMatches) {
  LoadSampleWorld();
  // J50 comes before J5 in the file, so a match on the first letters alone would answer 10 for J5.
  // Lines count from 1, and 0 means not found.
  EXPECT_EQ(FindAirwayLine("J50"), 10);
  EXPECT_EQ(FindAirwayLine("J5"), 12);
  EXPECT_EQ(FindAirwayLine("J"), 0);
  EXPECT_EQ(FindAirwayLine("Q1"), 0);
  ReadAirway("J5", route_, FindAirwayLine("J5"));
  EXPECT_EQ(LegNames(route_), (Names{"PAE", "ELN"}));
  // Moves the host clock on so that the second reading gets a stamp of its own. The stamp is kept
  // in procLat, and the legs of one reading share it.
  host::AdvanceMs(10);
  ReadAirway("L10", route_, FindAirwayLine("L10"));  // the file's last line has no line end
  EXPECT_EQ(LegNames(route_), (Names{"PAE", "ELN", "BNN", "LON", "OCK"}));
  // Leg 3 is BNN, the first one appended by the second reading, after PAE and ELN.
  const RouteLeg* leg = FindLeg(route_.legs, 3);
  EXPECT_EQ(leg->legKind, LEG_AIRWAY);
  EXPECT_STREQ(leg->via, "L10");
  EXPECT_NEAR(leg->lat, 51.7262, 1e-5);
  EXPECT_NE(leg->procLat, FindLeg(route_.legs, 1)->procLat) << "each reading has its own stamp";
  EXPECT_EQ(leg->procLat, FindLeg(route_.legs, 5)->procLat);
}

TEST_F(AirwayTest, StopsAtTwoHundredLegs) {
  std::string file = "X1 1 AAA 45.0 -122.0\n";
  for (int i = 0; i < 250; ++i) file += "BIG " + std::to_string(i) + " F" + std::to_string(i) + " 45.0 -122.0\n";
  WriteFile("Marovan Didededivod/navdata/wpNavRTE.txt", file);
  // Two legs are there already, so 198 of the 250 fixes fit below the limit of 200. They run from
  // F0 to F197, which makes F197 the last leg.
  procstest::MakeRoute(route_, {"A", "B"});
  host::AdvanceMs(10);
  ReadAirway("BIG", route_, FindAirwayLine("BIG"));
  EXPECT_EQ(route_.legCount, MAX_ROUTE_LEGS);
  EXPECT_STREQ(FindLeg(route_.legs, 200)->name, "F197");
}

TEST_F(AirwayTest, MalformedLinesEndTheAirway) {
  const std::string longFix(40, 'Z');
  // The 40-letter name is cut to seven and still makes a leg. The third row has no usable latitude
  // and ends the reading, so the well-formed fifth row is never reached.
  WriteFile("Marovan Didededivod/navdata/wpNavRTE.txt",
            "W1 1 " + longFix + " 45.0 -122.0\nW1 2 OK 46.0 -122.0\nW1 3 NAN nan 1\nW1 4 BAD\nW1 5 NEVER 47 -122\n");
  EXPECT_EQ(FindAirwayLine("W1"), 1);
  ReadAirway("W1", route_, 1);
  EXPECT_EQ(LegNames(route_), (Names{"ZZZZZZZ", "OK"}));
  ReadAirway("W1", route_, 0);
  EXPECT_EQ(route_.legCount, 2);
}

TEST_F(AirwayTest, MissingFileGivesLineZero) {
  EXPECT_EQ(FindAirwayLine("V23"), 0);
  ReadAirway("V23", route_, 1);
  EXPECT_EQ(route_.legs, nullptr);
}

class IdentFileTest : public procstest::SimFolderTest {
 protected:
  // Each size includes the terminator, leaving 24, 24, 9 and 12 characters. The default engine
  // text fills its 12 exactly.
  char nav_[25], op_[25], co_[10], eng_[13];
};

TEST_F(IdentFileTest, DefaultsWithoutTheFile) {
  ReadIdentFile(nav_, op_, co_, eng_);
  EXPECT_STREQ(co_, "QVN767");
  EXPECT_STREQ(eng_, "GE CF6-80C2B");
  EXPECT_NE(std::strstr(nav_, "EE_KR_TM_J417"), nullptr);
  EXPECT_NE(std::strstr(op_, "BF-PFD-H06"), nullptr);
}

TEST_F(IdentFileTest, ValuesAreCutToTheirWidths) {
  // The operating data key is left out on purpose of the table of values, so op_ has to keep its
  // default while the other three change. The lines end in CR LF, and the engine text must come
  // back without the CR.
  WriteFile("Marovan Didededivod/navdata/fmc_ident.txt",
            "[Ident]\r\nNavData=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\nCoData=COMPANY-DATA-LONG\r\nEngData=PW4060\r\n");
  ReadIdentFile(nav_, op_, co_, eng_);
  EXPECT_STREQ(nav_, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(co_, "COMPANY-D");
  EXPECT_STREQ(eng_, "PW4060");
  EXPECT_NE(std::strstr(op_, "BF-PFD-H06"), nullptr);
}

}  // namespace
