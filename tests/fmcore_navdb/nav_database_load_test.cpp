/*
 * Loads the navigation database from sample, missing, empty and malformed files and checks the
 * record counts, the list ends and the runway index. The loading tests share the one database in
 * Fmc().navDb, which the fixture frees before and after each test, so each of them starts from
 * empty lists. The last test needs no database and grows and shrinks a bare navaid list instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_list_nodes.h"
#include "host/win/windows.h"
#include "nav_world_fixture.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {
namespace {

using NavDatabaseLoad = NavWorldTest;

// Goes back to the first node, then counts along the next links, so a result equal to the stored
// count shows that the chain is whole in the forward direction too.
int CountForward(AirportRunwayNode* last) {
  int n = 0;
  for (AirportRunwayNode* p = FirstRunwayNode(last); p; p = p->next) ++n;
  return n;
}

TEST_F(NavDatabaseLoad, SampleWorldCountsAndListCursors) {
  LoadSampleWorld();
  const NavDatabase& db = Fmc().navDb;
  EXPECT_EQ(db.airportRunwayCount, 38);
  EXPECT_EQ(db.navaidCount, 32);
  EXPECT_EQ(db.navFixCount, 18);
  // Each list variable designates the last record read; the first is reached through prev.
  EXPECT_STREQ(db.airportRunwayList->record.icao, "KYKM");
  EXPECT_STREQ(db.airportRunwayList->record.runway, "27");
  EXPECT_EQ(db.airportRunwayList->next, nullptr);
  EXPECT_STREQ(FirstRunwayNode(db.airportRunwayList)->record.icao, "EGKB");
  // Idents keep the blanks that fill their five-character column, so a three-letter navaid
  // compares with two trailing blanks.
  EXPECT_STREQ(db.navaidList->ident, "BNN  ");
  EXPECT_STREQ(FirstNavaid(db.navaidList)->ident, "UBG  ");
  EXPECT_STREQ(db.navFixList->ident, "LNDNN");
  EXPECT_STREQ(FirstNavFix(db.navFixList)->ident, "ELMAA");
  EXPECT_EQ(CountForward(db.airportRunwayList), db.airportRunwayCount);
}

TEST_F(NavDatabaseLoad, SampleWorldFilesAreSortedAsTheirReadersExpect) {
  EXPECT_EQ(SortingProblems(SampleWorldFolder()), "");
}

// The fixture creates the navigation folder but puts no files in it, so all three loaders meet a
// missing file here.
TEST_F(NavDatabaseLoad, MissingFilesGiveEmptyListsAndNoIndex) {
  LoadNavAirports(Fmc().navDb);
  LoadNavaids(Fmc().navDb);
  LoadNavFixes(Fmc().navDb);
  const NavDatabase& db = Fmc().navDb;
  EXPECT_EQ(db.airportRunwayList, nullptr);
  EXPECT_EQ(db.navaidList, nullptr);
  EXPECT_EQ(db.navFixList, nullptr);
  EXPECT_EQ(db.airportRunwayCount + db.navaidCount + db.navFixCount, 0);
  EXPECT_EQ(db.runwayIndex, nullptr);
  // A lookup without an index still returns a record, one whose length is 0, so callers can tell a
  // miss by its fields.
  EXPECT_EQ(FindRunwayRecord(Fmc().navDb, "KSEA", "16L").runwayLength, 0);
}

// Here the file exists but holds no bytes, a different path from the missing file above with the
// same outcome.
TEST_F(NavDatabaseLoad, EmptyAirportFileBuildsNoIndex) {
  WriteNavFile("wpNavAPT.txt", "");
  LoadNavAirports(Fmc().navDb);
  EXPECT_EQ(Fmc().navDb.airportRunwayCount, 0);
  EXPECT_EQ(Fmc().navDb.runwayIndex, nullptr);
}

TEST_F(NavDatabaseLoad, LineEndsDoNotChangeTheRecords) {
  const std::string a = "SEATTLE                 SEA  VORT 47.435400-122.309700116.80H";
  const std::string b = "PAINE                   PAE  VORD 47.919800-122.277900110.60L";
  for (const char* end : {"\n", "\r\n"}) {
    WriteNavFile("wpNavAID.txt", JoinLines({a, b}, end));
    LoadNavaids(Fmc().navDb);
    ASSERT_EQ(Fmc().navDb.navaidCount, 2) << "line end " << (end[0] == '\r' ? "CRLF" : "LF");
    // The class letter is the last character of line b, right before the line end, so a carriage
    // return taken as data would be most likely to show here.
    EXPECT_EQ(Fmc().navDb.navaidList->navClass, 'L');
    EXPECT_FLOAT_EQ(FirstNavaid(Fmc().navDb.navaidList)->frequency, 116.8f);
    // Empties the lists so that the CRLF pass starts from the same state as the LF pass.
    FreeNavDatabase(Fmc().navDb);
  }
}

TEST_F(NavDatabaseLoad, EveryLineIsOneRecordWhateverItHolds) {
  // A long comment, an empty line, a truncated line and a final line without a
  // line end: one record each, and the tail of the long line never becomes one.
  std::string longLine = "; " + std::string(400, '-') + "KSEA16L";
  // The first line has 409 characters: 2, then 400 dashes, then 7 that look like the start of a
  // runway key. If its tail were read as a further line, the count below would be more than 4.
  WriteNavFile("wpNavFIX.txt", longLine + "\r\n" + "\r\n" + "SHORT" + "\r\n" +
                                   "ELMAA                   ELMAA 47.300000-122.310000");
  LoadNavFixes(Fmc().navDb);
  const NavDatabase& db = Fmc().navDb;
  ASSERT_EQ(db.navFixCount, 4);
  EXPECT_STREQ(db.navFixList->ident, "ELMAA");
  EXPECT_DOUBLE_EQ(db.navFixList->lat, 47.3);
  NavFixRecord* first = FirstNavFix(db.navFixList);
  // The name column holds 24 characters, so the semicolon, the blank and 22 of the 400 dashes
  // remain.
  EXPECT_EQ(std::string(first->name), "; " + std::string(22, '-'));
  EXPECT_STREQ(first->next->name, "");
  EXPECT_STREQ(first->next->next->name, "SHORT");
  // A line of five characters ends inside the name column, so the columns after it are read as
  // empty text and zero numbers.
  EXPECT_STREQ(first->next->next->ident, "");
  EXPECT_EQ(first->next->next->lat, 0.0);
}

TEST_F(NavDatabaseLoad, FreeingEmptiesTheDatabaseAndLoadingAgainWorks) {
  LoadSampleWorld();
  FreeNavDatabase(Fmc().navDb);
  const NavDatabase& db = Fmc().navDb;
  EXPECT_EQ(db.airportRunwayList, nullptr);
  EXPECT_EQ(db.navaidList, nullptr);
  EXPECT_EQ(db.navFixList, nullptr);
  EXPECT_EQ(db.runwayIndex, nullptr);
  EXPECT_EQ(db.airportRunwayCount + db.navaidCount + db.navFixCount, 0);
  // Loading the airports alone is enough to show that the index is rebuilt, since the lookup below
  // depends on it.
  LoadNavAirports(Fmc().navDb);
  EXPECT_EQ(Fmc().navDb.airportRunwayCount, 38);
  EXPECT_EQ(FindRunwayRecord(Fmc().navDb, "EGLL", "27R").runwayLength, 12802);
}

TEST(NavListNodes, GrowAppendsZeroedRecordsAndShrinkFreesFromTheEnd) {
  NavaidRecord* last = GrowNavaidList(nullptr, 3);
  ASSERT_NE(last, nullptr);
  NavaidRecord* first = FirstNavaid(last);
  // With three records, the one after the first must be followed by the last.
  EXPECT_EQ(first->next->next, last);
  EXPECT_EQ(last->lat, 0.0);
  // GlobalSize gives exactly one record, so a grown record is a global memory block of its own.
  EXPECT_EQ(GlobalSize(last), sizeof(NavaidRecord));
  // Shrink returns the new last record. Taking 2 of the 3 leaves the first one, whose next link
  // must be cleared because it pointed at a freed record.
  last = ShrinkNavaidList(last, 2);
  EXPECT_EQ(last, first);
  EXPECT_EQ(first->next, nullptr);
  // Taking the final record returns null, which is the empty list, so nothing remains to be freed.
  EXPECT_EQ(ShrinkNavaidList(last, 1), nullptr);
}

}  // namespace
}  // namespace navtest
