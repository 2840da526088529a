/*
 * Looks up airports, runways, navaids and fixes by ident in a database loaded from text files, and
 * compares the answers with tables of expected ones. Both fixtures fill the lists of Fmc().navDb
 * in SetUp, and the tests query that shared database. One loads the sample world as it stands; the
 * other first adds lines without codes to its files, to show that an empty ident does not land on
 * them. The expected values depend on the sample files and on the order of their lines, so they
 * must change together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <functional>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/nav/procedures/airport_search.h"
#include "host/win/windows.h"
#include "nav_world_fixture.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {
namespace {

class DatabaseQueries : public NavWorldTest {
 protected:
  void SetUp() override {
    NavWorldTest::SetUp();
    LoadSampleWorld();
  }
};

// The list pointers in navDb stand on the last record loaded, not the first, which is why each
// answer can be compared with the pointer itself. A search that stopped one record early would
// miss exactly these.
TEST_F(DatabaseQueries, TheLastRecordOfEachFileIsFound) {
  // KYKM 27, BNN and LNDNN stand on the last lines of their files.
  const AirportRunwayRecord* yakima = FindRunway(Fmc().navDb, "KYKM", "27");
  ASSERT_NE(yakima, nullptr);
  EXPECT_EQ(yakima, &Fmc().navDb.airportRunwayList->record);
  EXPECT_EQ(FindNavaid(Fmc().navDb, "BNN  "), Fmc().navDb.navaidList);
  EXPECT_EQ(FindFix(Fmc().navDb, "LNDNN"), Fmc().navDb.navFixList);
  EXPECT_EQ(IsIdentInDatabase(Fmc().navDb, "BNN"), 1);
  IdentMatchCounts counts;
  EXPECT_EQ(CountIdentMatches(Fmc().navDb, "LNDNN", &counts), 1);
}

// Four characters decide, in either case: KSEAX is cut to KSEA and found, while KSE is too short
// to equal any code here. An airport has one record per runway, and the first in list order is
// returned, so KSEA gives 16C.
TEST_F(DatabaseQueries, FindAirportGivesItsFirstRunwayRecord) {
  struct {
    const char* icao;
    const char* runway;  // null: not found
  } cases[] = {{"KSEA", "16C"}, {"ksea", "16C"}, {"EGLC", "09"}, {"KSEAX", "16C"}, {"KSE", nullptr},
               {"ZZZZ", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    const AirportRunwayRecord* r = FindAirport(Fmc().navDb, c.icao);
    if (!c.runway) {
      EXPECT_EQ(r, nullptr) << c.icao;
      // A missing airport has no record to read, so the row ends here before the dereference
      // below.
      continue;
    }
    ASSERT_NE(r, nullptr) << c.icao;
    EXPECT_STREQ(r->runway, c.runway) << c.icao;
  }
}

// The designator must agree over its full three characters apart from case. So 3 does not find 03,
// and 27 does not find 27L, because the end of the shorter text counts as a difference.
TEST_F(DatabaseQueries, FindRunwayMatchesAirportAndDesignator) {
  struct {
    const char* icao;
    const char* runway;
    int exists;
  } cases[] = {{"KSEA", "34R", 1}, {"KSEA", "34r", 1}, {"KPDX", "03", 1}, {"KPDX", "3", 0},
               {"KPDX", "10", 0},  {"EGLL", "27L", 1}, {"EGLL", "27", 0}, {"EGKK", "26R", 1},
               {"EGKK", "16L", 0}};
  for (const auto& c : cases) EXPECT_EQ(RunwayExists(Fmc().navDb, c.icao, c.runway), c.exists) << c.icao << c.runway;
  EXPECT_EQ(FindRunway(Fmc().navDb, "KSEA", "34R")->runwayLength, 11901);
}

// A short ident is filled with blanks before the comparison, so SE becomes "SE   " and does not
// match "SEA  " as a prefix. OL and OLM stay apart for the same reason.
TEST_F(DatabaseQueries, IdentsMatchOnFivePaddedCharacters) {
  struct {
    const char* ident;
    const char* name;  // null: not found
  } navaids[] = {{"SEA", "SEATTLE                 "}, {"sea", "SEATTLE                 "},
                 {"SEA  ", "SEATTLE                 "}, {"SE", nullptr}, {"SEAX", nullptr},
                 {"OL", "SYNTHETIC OLYMPIA LF NDB"}, {"OLM", "OLYMPIA                 "},
                 {"", nullptr}};
  for (const auto& c : navaids) {
    const NavaidRecord* r = FindNavaid(Fmc().navDb, c.ident);
    // A null record and a null expected name both become "-", so one comparison covers found and
    // not found without building a string from a null pointer.
    EXPECT_EQ(r ? std::string(r->name) : "-", c.name ? c.name : "-") << c.ident;
  }
  EXPECT_STREQ(FindFix(Fmc().navDb, "ELMAA")->name, "SYNTHETIC FAR ELMAA     ");  // first in file order
  EXPECT_EQ(FindFix(Fmc().navDb, "ELMA"), nullptr);
  EXPECT_EQ(FindFix(Fmc().navDb, "ELMAAB"), FindFix(Fmc().navDb, "ELMAA"));  // only five characters count
}

// Airports match here only if the fifth character is blank: KSEA is found but KSEA1 is not,
// although FindAirport would accept a longer text such as KSEAX.
TEST_F(DatabaseQueries, IsIdentInDatabaseLooksInAllThreeLists) {
  struct {
    const char* ident;
    int found;
  } cases[] = {{"SEA", 1},  {"KSEA", 1},  {"ELMAA", 1}, {"ZZZ", 1},  // unknown navaid type counts here
               {"KSEA1", 0}, {"EGLL", 1}, {"QQQ", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(IsIdentInDatabase(Fmc().navDb, c.ident), c.found) << c.ident;
}

// The total adds the airport, the navaids of known type and the fixes. EGLL gives 1 airport and 1
// VOR, so 2. ZZZ gives 0 because its navaid type is unknown, although IsIdentInDatabase does find
// it.
TEST_F(DatabaseQueries, CountIdentMatchesByKind) {
  struct Case {
    const char* ident;
    int airport;
    // The columns stand in the order of the navaid type values, since the loop below uses the same
    // index for the expected count, the actual count and the type's code. An empty {} means eleven
    // zeros.
    int counts[NAVAID_TYPE_COUNT];  // DME ILS ILSD LOC MLS MLSD NDB TACN VOR VORD VORT
    int fixes;
    int total;
  } cases[] = {
      {"SEA", 0, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 2},
      {"PAE", 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 2},
      {"OLM", 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 0, 2},
      {"EGLL", 1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 0, 2},
      {"OL", 0, {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}, 0, 2},
      {"ELMAA", 0, {}, 2, 2},
      {"GORGE", 0, {}, 2, 2},
      {"ZZZ", 0, {}, 0, 0},
      {"IAA", 0, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
      {"NUW", 0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 0, 1},
      {"KPDX", 1, {}, 0, 1},
  };
  for (const Case& c : cases) {
    IdentMatchCounts counts;
    std::memset(&counts, 0x5A, sizeof counts);  // pendingPosition included: all zeroed
    EXPECT_EQ(CountIdentMatches(Fmc().navDb, c.ident, &counts), c.total) << c.ident;
    EXPECT_EQ(counts.pendingPosition, 0);
    EXPECT_EQ(counts.airportFound, c.airport) << c.ident;
    for (int t = 0; t < NAVAID_TYPE_COUNT; ++t)
      EXPECT_EQ(counts.navaidCounts[t], c.counts[t]) << c.ident << " " << NAVAID_TYPE_CODES[t];
    EXPECT_EQ(counts.fixCount, c.fixes) << c.ident;
    EXPECT_EQ(IdentMatchTotal(counts), c.total);
  }
}

// The stored ident is padded to five characters but may run longer, up to the seven that fit
// before the terminator. The second call reuses the same record, so it also shows that nothing of
// the first search stays in it.
TEST_F(DatabaseQueries, CountRecordKeepsTheIdentPaddedAndBounded) {
  IdentMatchCounts counts;
  CountIdentMatches(Fmc().navDb, "SEA", &counts);
  EXPECT_STREQ(counts.ident, "SEA  ");
  CountIdentMatches(Fmc().navDb, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", &counts);
  EXPECT_STREQ(counts.ident, "ABCDEFG");
  EXPECT_EQ(IdentMatchTotal(counts), 0);
}

// Blank lines of the files, and lines whose code columns are blank, give records
// with empty or blank codes; an empty ident used to find them ("" matched the first
// blank line of wpNavAPT.txt).
class BlankIdentQueries : public NavWorldTest {
 protected:
  // The files must be changed before the three loads, which read them. Each gets an empty line and
  // a line with blank code columns in front, so a search from the start would meet those first.
  // The airport file also ends with a KSEA line that has no runway, the record an empty designator
  // could match.
  void SetUp() override {
    NavWorldTest::SetUp();
    CopySampleWorld();
    // The old content is read while the arguments are built, before WriteNavFile runs, so the file
    // can be rewritten from itself.
    WriteNavFile("wpNavAPT.txt", "\nNAMELESS STRIP              16C 5000160  1.000000   1.000000  0.00000    0\n" +
                                     ReadFileBytes(NavFolder() / "wpNavAPT.txt") +
                                     "SEATTLE TACOMA INTL     KSEA\n");  // cut after the code
    WriteNavFile("wpNavAID.txt", "\nNAMELESS BEACON              NDB   1.000000   1.000000   350L\n" +
                                     ReadFileBytes(NavFolder() / "wpNavAID.txt"));
    WriteNavFile("wpNavFIX.txt", "\nNAMELESS FIX                  1.000000   1.000000\n" +
                                     ReadFileBytes(NavFolder() / "wpNavFIX.txt"));
    LoadNavAirports(Fmc().navDb);
    LoadNavaids(Fmc().navDb);
    LoadNavFixes(Fmc().navDb);
  }
};

// The first half proves that the tempting records were loaded; without them the lookups would find
// nothing for the wrong reason.
TEST_F(BlankIdentQueries, EmptyOrBlankIdentsFindNothing) {
  // The records the empty idents could land on are there.
  const AirportRunwayNode* first = FirstRunwayNode(Fmc().navDb.airportRunwayList);
  EXPECT_STREQ(first->record.icao, "");
  EXPECT_STREQ(first->next->record.icao, "    ");
  EXPECT_STREQ(first->next->record.runway, "16C");
  EXPECT_STREQ(Fmc().navDb.airportRunwayList->record.icao, "KSEA");
  EXPECT_STREQ(Fmc().navDb.airportRunwayList->record.runway, "");
  EXPECT_STREQ(FirstNavaid(Fmc().navDb.navaidList)->next->ident, "     ");
  EXPECT_STREQ(FirstNavFix(Fmc().navDb.navFixList)->next->ident, "     ");

  // Each lookup is reduced to found or not found. FindRunwayRecord gives no null to test, so a
  // field of its result decides. For a blank airport that is the length, because the nameless
  // strip has 5000. For a blank designator it is the ICAO code, because the cut KSEA line has no
  // length and a wrong match would go unseen.
  struct Lookup {
    const char* name;
    std::function<bool(const char*)> finds;
    const char* known;  // an ident the lookup does find
  } lookups[] = {
      {"FindAirport", [](const char* id) { return FindAirport(Fmc().navDb, id) != nullptr; }, "KSEA"},
      {"FindRunway airport", [](const char* id) { return FindRunway(Fmc().navDb, id, "16C") != nullptr; }, "KSEA"},
      {"FindRunway designator", [](const char* id) { return FindRunway(Fmc().navDb, "KSEA", id) != nullptr; }, "16C"},
      {"RunwayExists", [](const char* id) { return RunwayExists(Fmc().navDb, id, "16C") == 1; }, "KSEA"},
      {"FindRunwayRecord airport", [](const char* id) { return FindRunwayRecord(Fmc().navDb, id, "16C").runwayLength != 0; },
       "KSEA"},
      {"FindRunwayRecord designator",
       [](const char* id) { return FindRunwayRecord(Fmc().navDb, "KSEA", id).icao[0] != '\0'; }, "16C"},
      {"FindAirportFrom", [](const char* id) { return FindAirportFrom(Fmc().navDb, id) != nullptr; }, "KSEA"},
      {"ListAirportRunways",
       [](const char* id) {
         int32_t count = 0;
         // The caller owns the returned nodes and frees them one by one, so the next pointer is
         // read before its node is released.
         for (RunwayListNode* n = ListAirportRunways(Fmc().navDb, id, &count); n != nullptr;) {
           RunwayListNode* next = n->next;
           GlobalFree(n);
           n = next;
         }
         return count != 0;
       },
       "KSEA"},
      {"FindNavaid", [](const char* id) { return FindNavaid(Fmc().navDb, id) != nullptr; }, "SEA"},
      {"FindFix", [](const char* id) { return FindFix(Fmc().navDb, id) != nullptr; }, "ELMAA"},
      {"IsIdentInDatabase", [](const char* id) { return IsIdentInDatabase(Fmc().navDb, id) == 1; }, "SEA"},
      {"CountIdentMatches",
       [](const char* id) {
         IdentMatchCounts counts;
         return CountIdentMatches(Fmc().navDb, id, &counts) != 0;
       },
       "SEA"},
  };
  for (const Lookup& l : lookups) {
    // The blanks cover less than a code, exactly the four characters of an ICAO code, exactly the
    // five of an ident, and more than either.
    for (const char* id : {"", " ", "    ", "     ", "         "})
      EXPECT_FALSE(l.finds(id)) << l.name << " \"" << id << "\"";
    // The known ident guards against a lookup that passes the blank cases only because it never
    // finds anything.
    EXPECT_TRUE(l.finds(l.known)) << l.name;
  }
}

// The world is loaded and then released, so this also shows that the queries no longer reach the
// freed records.
TEST_F(DatabaseQueries, EmptyDatabaseFindsNothing) {
  FreeNavDatabase(Fmc().navDb);
  IdentMatchCounts counts;
  EXPECT_EQ(FindAirport(Fmc().navDb, "KSEA"), nullptr);
  EXPECT_EQ(FindNavaid(Fmc().navDb, "SEA"), nullptr);
  EXPECT_EQ(FindFix(Fmc().navDb, "ELMAA"), nullptr);
  EXPECT_EQ(IsIdentInDatabase(Fmc().navDb, "SEA"), 0);
  EXPECT_EQ(CountIdentMatches(Fmc().navDb, "SEA", &counts), 0);
}

}  // namespace
}  // namespace navtest
