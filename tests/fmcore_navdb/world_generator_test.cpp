/*
 * Generates synthetic navigation worlds into a test folder and checks them through the program's
 * own loaders and lookups. Each test writes the files first and then either loads them into the
 * shared navigation database or reads their bytes directly. The checks cover record counts, file
 * order, repeatability by seed, shared idents, unique airport codes and route files whose legs lie
 * on generated fixes. The database starts out empty of a new world, so the loaders have to run
 * after generation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/route_file_access.h"
#include "common/fmc/fmc_state_record.h"
#include <cctype>
#include <cmath>
#include <set>
#include <cstring>
#include "fmcore/state/fmc_module_state.h"
#include "nav_world_fixture.h"
#include "world_generator.h"

namespace navtest {
namespace {

class WorldGenerator : public NavWorldTest {
 protected:
  // Writes a small world with a fixed default seed, so that the counts expected by the tests stay
  // the same from run to run.
  worldgen::WorldSummary Generate(worldgen::AirportFileOrder order, uint64_t seed = 5) {
    worldgen::WorldOptions options;
    options.seed = seed;
    options.scale = 0.02;
    options.airportOrder = order;
    worldgen::WorldSummary summary;
    std::string error;
    // ASSERT_TRUE can't be used in a function that returns a value, so a failure here is recorded
    // and the test runs on.
    EXPECT_TRUE(worldgen::GenerateWorld(NavFolder(), options, &summary, &error)) << error;
    return summary;
  }
};

TEST_F(WorldGenerator, FilesLoadWithTheGeneratedCounts) {
  worldgen::WorldSummary s = Generate(worldgen::AirportFileOrder::kKey);
  EXPECT_EQ(s.airports, 800);
  EXPECT_EQ(s.navaids, 240);
  EXPECT_EQ(s.fixes, 4000);
  EXPECT_EQ(s.airwayLines, 1400);
  // Airports can have several runways, so the runway lines have to outnumber the airports.
  EXPECT_GT(s.runwayLines, s.airports);
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
  // The airport list holds one node per runway line, so its count is compared with the runway
  // lines and not with the 800 airports.
  EXPECT_EQ(Fmc().navDb.airportRunwayCount, s.runwayLines);
  EXPECT_EQ(Fmc().navDb.navaidCount, s.navaids);
  EXPECT_EQ(Fmc().navDb.navFixCount, s.fixes);
}

TEST_F(WorldGenerator, FilesAreSortedAsTheirReadersExpect) {
  Generate(worldgen::AirportFileOrder::kKey);
  // SortingProblems describes what is out of order, so an empty text means that the files are
  // sorted.
  EXPECT_EQ(SortingProblems(NavFolder()), "");
}

TEST_F(WorldGenerator, SameSeedSameBytesOtherSeedOtherWorld) {
  Generate(worldgen::AirportFileOrder::kKey, 9);
  // The next run writes over the same file, so its bytes are kept in memory for both comparisons.
  std::string first = ReadFileBytes(NavFolder() / "wpNavFIX.txt");
  Generate(worldgen::AirportFileOrder::kKey, 9);
  EXPECT_EQ(ReadFileBytes(NavFolder() / "wpNavFIX.txt"), first);
  Generate(worldgen::AirportFileOrder::kKey, 10);
  EXPECT_NE(ReadFileBytes(NavFolder() / "wpNavFIX.txt"), first);
}

TEST_F(WorldGenerator, IdentsCollideAsInRealData) {
  worldgen::WorldSummary s = Generate(worldgen::AirportFileOrder::kKey);
  LoadNavFixes(Fmc().navDb);
  int shared = 0;
  // This counts fixes, not idents: three fixes with one ident add three. With 4,000 fixes the
  // total has to lie above 40 and below 2,000.
  for (NavFixRecord* f = FirstNavFix(Fmc().navDb.navFixList); f; f = f->next) {
    IdentMatchCounts counts;
    CountIdentMatches(Fmc().navDb, f->ident, &counts);
    if (counts.fixCount > 1) ++shared;
  }
  EXPECT_GT(shared, s.fixes / 100);
  EXPECT_LT(shared, s.fixes / 2);
}

// With the file ordered by latitude, a lookup that relied on key order could miss runways. Each
// loaded runway is therefore looked up again by its own airport and name, and a length of zero
// counts as a miss.
TEST_F(WorldGenerator, LatitudeOrderedAirportFileLosesNoRunway) {
  Generate(worldgen::AirportFileOrder::kLatitude);
  LoadNavAirports(Fmc().navDb);
  int missing = 0;
  for (AirportRunwayNode* n = FirstRunwayNode(Fmc().navDb.airportRunwayList); n; n = n->next)
    if (FindRunwayRecord(Fmc().navDb, n->record.icao, n->record.runway).runwayLength == 0) ++missing;
  EXPECT_EQ(missing, 0);
}

// Alaska's codes ("PA" and two letters, or a letter and a digit: 936) run out
// before 60,000 airports (2 % of them are Alaska's), the contiguous US's ("K" and
// three: 24,336) nearly so (40 %); the airports beyond get local codes (a digit
// first), every code once.
TEST_F(WorldGenerator, AirportsBeyondTheirRegionsCodesTakeLocalCodes) {
  worldgen::WorldOptions options;
  options.seed = 5;
  // The airport count is what this test is about; the other counts are set by hand and kept low.
  options.airports = 60000;
  options.navaids = 50;
  options.fixes = 2000;
  options.airwaySegments = 200;
  options.routeWaypoints = 10;
  worldgen::WorldSummary s;
  std::string error;
  ASSERT_TRUE(worldgen::GenerateWorld(NavFolder(), options, &s, &error)) << error;
  ASSERT_EQ(s.airports, 60000);
  std::set<std::string> codes;
  int alaska = 0, us = 0, local = 0;
  for (const std::string& line : FileLines(NavFolder() / "airports.dat")) {
    const std::string code = line.substr(0, 4);
    // insert reports false for a code already in the set, so a duplicate is named at the line
    // where it turns up.
    EXPECT_TRUE(codes.insert(code).second) << code;
    // Two letters give 26 x 26 = 676 codes and a letter with a digit 26 x 10 = 260, together the
    // 936 checked below. At 2 % of 60,000, Alaska would want 1,200.
    alaska += code.compare(0, 2, "PA") == 0;
    us += code[0] == 'K';
    local += std::isdigit(static_cast<unsigned char>(code[0])) != 0;
  }
  EXPECT_EQ(codes.size(), 60000u);
  EXPECT_LE(alaska, 936);
  EXPECT_LE(us, 24336);
  EXPECT_GT(local, 0);
}

TEST_F(WorldGenerator, RouteFilesFlyOverTheGeneratedFixes) {
  // The flight plan folder hangs two levels above the navigation data, where the route file search
  // has to find it.
  const std::filesystem::path root = NavFolder().parent_path().parent_path();
  worldgen::WorldOptions options;
  options.seed = 5;
  options.scale = 0.05;
  options.flightPlanFolder = root / "FLIGHTS" / "Marovan Didededivod B767-300ER";
  worldgen::WorldSummary s;
  std::string error;
  ASSERT_TRUE(worldgen::GenerateWorld(NavFolder(), options, &s, &error)) << error;
  ASSERT_EQ(s.routeWaypoints, 100);
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
  const NavDatabase& db = Fmc().navDb;
  EXPECT_EQ(LocateRouteFile(worldgen::kWorldRouteName), ROUTE_FILE_FLIGHT_PLAN);  // found before the .rte
  // Both formats are read by explicit choice, since a search by name would stop at the flight plan
  // and leave the text file untested.
  for (RouteFileFormat format : {ROUTE_FILE_TEXT, ROUTE_FILE_FLIGHT_PLAN}) {
    SCOPED_TRACE(format);
    RouteRecord rte1{}, rte2{};
    FmcStateRecord state{};
    LoadSaveRouteFile(db, rte1, rte2, state, 0, 1, worldgen::kWorldRouteName, format);
    ASSERT_EQ(rte1.legCount, 100);
    EXPECT_NE(FindAirport(db, rte1.origin), nullptr) << rte1.origin;
    EXPECT_NE(FindAirport(db, rte1.destination), nullptr) << rte1.destination;
    // Every leg is a fix of the world, at that fix's position (to the file's precision).
    int legs = 0;
    // Comparing over the leg name's length alone lets a longer ident match, so the position has to
    // agree within 0.001 degrees as well. That also tells apart fixes that share an ident.
    for (const RouteLeg* leg = FirstLeg(rte1.legs); leg; leg = leg->next, ++legs) {
      bool found = false;
      for (NavFixRecord* f = FirstNavFix(db.navFixList); f && !found; f = f->next)
        found = std::strncmp(f->ident, leg->name, std::strlen(leg->name)) == 0 &&
                std::abs(f->lat - leg->lat) < 1e-3 && std::abs(f->lon - leg->lon) < 1e-3;
      EXPECT_TRUE(found) << leg->name;
    }
    // Walking the list checks that the links agree with legCount, which was tested separately
    // above.
    EXPECT_EQ(legs, 100);
    ClearRoute(rte1);
  }
}

}  // namespace
}  // namespace navtest
