// The indexed database queries against the plain list walk: thousands of idents
// drawn with a fixed seed from the sample world and from generated worlds must get
// the same records, counts and runway sequences, in the same order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_ident_index.h"
#include "fmcore/nav/navdb/nav_list_nodes.h"
#include "fmcore/nav/navdb/nav_record_blocks.h"
#include "fmcore/nav/procedures/airport_search.h"
#include "fmcore/state/fmc_module_state.h"
#include "list_walk_reference.h"
#include "nav_world_fixture.h"
#include "world_generator.h"

namespace navtest {
namespace {

std::string Trimmed(const char* text, size_t max) {
  std::string s(text, strnlen(text, max));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Idents as a pilot might type them: every kind of record's ident, in either case,
// cut short, run on, and made-up ones that name nothing.
std::vector<std::string> DrawIdents(const NavDatabase& db, int n, uint32_t seed) {
  std::vector<std::string> known;
  for (AirportRunwayNode* a = FirstRunwayNode(db.airportRunwayList); a; a = a->next) known.push_back(Trimmed(a->record.icao, 4));
  for (NavaidRecord* v = FirstNavaid(db.navaidList); v; v = v->next) known.push_back(Trimmed(v->ident, 5));
  for (NavFixRecord* f = FirstNavFix(db.navFixList); f; f = f->next) known.push_back(Trimmed(f->ident, 5));
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < n) {
    std::string s = known[static_cast<size_t>(pick(0, static_cast<int>(known.size()) - 1))];
    switch (pick(0, 7)) {
      case 0: for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); break;
      case 1: if (s.size() > 1) s.resize(static_cast<size_t>(pick(1, static_cast<int>(s.size()) - 1))); break;
      case 2: s += static_cast<char>('A' + pick(0, 25)); break;
      case 3: {
        s.clear();
        for (int i = pick(1, 5); i > 0; --i) s += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[pick(0, 35)];
        break;
      }
      case 4: s += std::string(static_cast<size_t>(pick(0, 3)), ' '); break;
      case 5: if (pick(0, 20) == 0) s = pick(0, 1) ? "" : "   "; break;
      default: break;
    }
    out.push_back(s);
  }
  return out;
}

// Runway designators to try with an ICAO code: its own, cut, and others.
std::vector<std::string> DesignatorsOf(const NavDatabase& db, const char* icao) {
  std::vector<std::string> out = {"27", "09L", "", "36R"};
  for (const AirportRunwayNode* n : walk::AirportRunways(db, icao)) {
    out.push_back(n->record.runway);
    out.push_back(std::string(n->record.runway).substr(0, 2));
  }
  return out;
}

struct Tally {
  int several = 0, acrossLists = 0, none = 0, airports = 0;
};

Tally ExpectSameAnswers(const NavDatabase& db, const std::vector<std::string>& idents) {
  Tally tally;
  for (const std::string& ident : idents) {
    const char* id = ident.c_str();
    SCOPED_TRACE("ident '" + ident + "'");
    EXPECT_EQ(FindNavaid(db, id), walk::FindNavaid(db, id));
    EXPECT_EQ(FindFix(db, id), walk::FindFix(db, id));
    EXPECT_EQ(FindAirport(db, id), walk::FindAirport(db, id));
    EXPECT_EQ(IsIdentInDatabase(db, id), walk::IsIdentInDatabase(db, id));
    IdentMatchCounts fast, slow;
    std::memset(&fast, 0x5A, sizeof fast);
    std::memset(&slow, 0xA5, sizeof slow);
    const int total = CountIdentMatches(db, id, &fast);
    EXPECT_EQ(total, walk::CountIdentMatches(db, id, &slow));
    EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0);

    std::vector<const AirportRunwayNode*> runways;
    for (const AirportRunwayNode* n = FindAirportFrom(db, id); n; n = NextAirportRunway(db, id, n)) runways.push_back(n);
    EXPECT_EQ(runways, walk::AirportRunways(db, id));
    if (!runways.empty()) {
      ++tally.airports;
      for (const std::string& d : DesignatorsOf(db, id))
        EXPECT_EQ(FindRunway(db, id, d.c_str()), walk::FindRunway(db, id, d.c_str())) << d;
    }
    int navaids = 0;
    for (int16_t c : slow.navaidCounts) navaids += c;
    const int lists = (slow.airportFound > 0) + (navaids > 0) + (slow.fixCount > 0);
    tally.several += total > 1;
    tally.acrossLists += lists > 1;
    tally.none += total == 0;
  }
  return tally;
}

class IndexedQueries : public NavWorldTest {
 protected:
  // The queries below go through the index, not the walk kept for changed lists.
  static void ExpectIndexed(const NavDatabase& db) {
    EXPECT_NE(AirportTable(db), nullptr);
    EXPECT_NE(NavaidTable(db), nullptr);
    EXPECT_NE(FixTable(db), nullptr);
  }
  void LoadAll() {
    LoadNavAirports(Fmc().navDb);
    LoadNavaids(Fmc().navDb);
    LoadNavFixes(Fmc().navDb);
  }
  void Generate(worldgen::AirportFileOrder order) {
    worldgen::WorldOptions options;
    options.seed = 41;
    options.scale = 0.03;
    options.airportOrder = order;
    std::string error;
    ASSERT_TRUE(worldgen::GenerateWorld(NavFolder(), options, nullptr, &error)) << error;
  }
};

TEST_F(IndexedQueries, SampleWorldAnswersAsTheListWalk) {
  LoadSampleWorld();
  ExpectIndexed(Fmc().navDb);
  Tally t = ExpectSameAnswers(Fmc().navDb, DrawIdents(Fmc().navDb, 3000, 1234));
  // The draw reaches every kind of answer.
  EXPECT_GT(t.several, 0);
  EXPECT_GT(t.acrossLists, 0);
  EXPECT_GT(t.none, 0);
  EXPECT_GT(t.airports, 0);
}

TEST_F(IndexedQueries, GeneratedWorldsAnswerAsTheListWalk) {
  for (auto order : {worldgen::AirportFileOrder::kKey, worldgen::AirportFileOrder::kLatitude}) {
    FreeNavDatabase(Fmc().navDb);
    Generate(order);
    LoadAll();
    ASSERT_GT(Fmc().navDb.navFixCount, 1000);
    ExpectIndexed(Fmc().navDb);
    // Generated idents differ in length by kind: no ident names two kinds here.
    Tally t = ExpectSameAnswers(Fmc().navDb, DrawIdents(Fmc().navDb, 4000, 99));
    EXPECT_GT(t.several, 0);
    EXPECT_GT(t.none, 0);
    EXPECT_GT(t.airports, 0);
  }
}

TEST_F(IndexedQueries, AFileLoadedTwiceIsFoundInBothCopiesInListOrder) {
  CopySampleWorld();
  LoadAll();
  LoadNavaids(Fmc().navDb);  // the second copy follows the first
  const NavDatabase& db = Fmc().navDb;
  ExpectIndexed(db);
  ExpectSameAnswers(db, {"SEA", "OLM", "BNN", "UBG"});
  IdentMatchCounts counts;
  CountIdentMatches(db, "SEA", &counts);
  EXPECT_EQ(counts.navaidCounts[NAVAID_VORT], 2);
}

// The loader sizes its record blocks for full-width lines. A file of shorter
// lines outruns that guess and fills several blocks, so the index reaches its
// records through a table of their addresses, not by their place in one block;
// a file of full lines fills one block and needs no table.
TEST_F(IndexedQueries, ShortLinesFillSeveralBlocksAndAreFoundAsTheListWalk) {
  std::string fixes;
  std::vector<std::string> idents;
  for (int i = 0; i < 3000; ++i) {
    char ident[8], line[96];
    std::snprintf(ident, sizeof ident, "F%03d", i % 700);  // most idents named by several fixes
    idents.push_back(ident);
    if (i % 5 == 0)  // a full line now and then
      std::snprintf(line, sizeof line, "%-24s%-5s%10.6f%11.6f\r\n", "FULL", ident, i / 100.0, -i / 100.0);
    else
      std::snprintf(line, sizeof line, "%-24s%-5s\r\n", "SHORT", ident);
    fixes += line;
  }
  WriteNavFile("wpNavFIX.txt", fixes);
  LoadNavFixes(Fmc().navDb);
  const NavDatabase& db = Fmc().navDb;
  ASSERT_EQ(db.navFixCount, 3000);
  int blocks = 0;
  for (const NavRecordBlock* b = db.recordBlocks; b; b = b->next) ++blocks;
  EXPECT_GT(blocks, 1);
  ASSERT_NE(FixTable(db), nullptr);
  EXPECT_NE(FixTable(db)->nodes, nullptr);
  idents.push_back("F9999");
  Tally t = ExpectSameAnswers(db, idents);
  EXPECT_GT(t.several, 0);
  EXPECT_GT(t.none, 0);

  FreeNavDatabase(Fmc().navDb);
  Generate(worldgen::AirportFileOrder::kKey);
  LoadAll();
  ExpectIndexed(Fmc().navDb);
  EXPECT_EQ(FixTable(Fmc().navDb)->nodes, nullptr);
  EXPECT_EQ(NavaidTable(Fmc().navDb)->nodes, nullptr);
  EXPECT_EQ(AirportTable(Fmc().navDb)->nodes, nullptr);
}

// A record appended to a list after loading is still found: a query does not trust
// an index built for a list that changed since.
TEST_F(IndexedQueries, ARecordAddedAfterLoadingIsFound) {
  LoadSampleWorld();
  NavDatabase& db = Fmc().navDb;
  NavaidRecord* added = GrowNavaidList(db.navaidList, 1);
  ASSERT_NE(added, nullptr);
  std::memcpy(added->ident, "ZZQ  ", 6);
  std::memcpy(added->type, "NDB ", 5);
  db.navaidList = added;
  ++db.navaidCount;
  EXPECT_EQ(NavaidTable(db), nullptr);
  EXPECT_EQ(FindNavaid(db, "ZZQ"), added);
  EXPECT_EQ(FindNavaid(db, "SEA"), walk::FindNavaid(db, "SEA"));
  IdentMatchCounts counts;
  EXPECT_EQ(CountIdentMatches(db, "ZZQ", &counts), 1);
  EXPECT_EQ(counts.navaidCounts[NAVAID_NDB], 1);
}

}  // namespace
}  // namespace navtest
