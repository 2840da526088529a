// Records the loader takes from memory blocks behave in the lists as records
// made one by one: Shrink takes them off the end, Grow appends after them, and
// freeing the database frees both kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/navdb/nav_list_nodes.h"
#include "fmcore/nav/navdb/nav_record_blocks.h"
#include "fmcore/state/fmc_module_state.h"
#include "nav_world_fixture.h"

namespace navtest {
namespace {

class LoadedRecordBlocks : public NavWorldTest {};

TEST_F(LoadedRecordBlocks, ShrinkAndGrowWorkOnLoadedLists) {
  LoadSampleWorld();
  NavDatabase& db = Fmc().navDb;
  const std::vector<std::string> lines = FileLines(NavFolder() / "wpNavAID.txt");
  ASSERT_EQ(db.navaidCount, static_cast<int32_t>(lines.size()));
  ASSERT_NE(db.recordBlocks, nullptr);
  EXPECT_FALSE(IsOwnBlockRecord(db.navaidList));

  // Two records off the end: the third-last line's record is last now.
  NavaidRecord* last = ShrinkNavaidList(db.navaidList, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->next, nullptr);
  EXPECT_EQ(std::string(last->ident, 5), lines[lines.size() - 3].substr(24, 5));
  db.navaidList = last;
  db.navaidCount -= 2;
  EXPECT_EQ(FindNavaid(db, "BNN"), nullptr);  // it stood on the last line
  EXPECT_NE(FindNavaid(db, "SEA"), nullptr);

  // A record grown after the loaded ones, then shrunk away again.
  NavaidRecord* grown = GrowNavaidList(db.navaidList, 1);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(IsOwnBlockRecord(grown));
  EXPECT_EQ(grown->prev, last);
  EXPECT_EQ(ShrinkNavaidList(grown, 1), last);
  EXPECT_EQ(last->next, nullptr);

  FreeNavDatabase(db);
  EXPECT_EQ(db.recordBlocks, nullptr);
  EXPECT_EQ(db.navaidList, nullptr);
}

// The blocks are sized from the bytes left and the first line's length: a first
// line four times as long as the others makes the loader guess a quarter of the
// records, and the rest come in further blocks.
TEST_F(LoadedRecordBlocks, ALargeFileFillsSeveralBlocksInFileOrder) {
  std::string fixes;
  for (int i = 0; i < 5000; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%-24s%-5s%10.6f%11.6f", "FIX", ("F" + std::to_string(i % 9999)).c_str(),
                  i / 1000.0, -i / 1000.0);
    fixes += line;
    if (i == 0) fixes += std::string(150, ' ');  // past the columns a record reads
    fixes += "\r\n";
  }
  WriteNavFile("wpNavFIX.txt", fixes);
  LoadNavFixes(Fmc().navDb);
  ASSERT_EQ(Fmc().navDb.navFixCount, 5000);
  int blocks = 0;
  for (const NavRecordBlock* b = Fmc().navDb.recordBlocks; b; b = b->next) ++blocks;
  EXPECT_GT(blocks, 1);
  int i = 0;
  for (NavFixRecord* f = FirstNavFix(Fmc().navDb.navFixList); f; f = f->next, ++i) {
    ASSERT_EQ(std::string(f->ident), ("F" + std::to_string(i)).append(5 - std::to_string(i).size() - 1, ' '));
    ASSERT_DOUBLE_EQ(f->lat, i / 1000.0);
    if (f->next) {
      ASSERT_EQ(f->next->prev, f);
    }
  }
  EXPECT_EQ(i, 5000);
  EXPECT_EQ(FindFix(Fmc().navDb, "F4999")->lon, -4.999);
}

}  // namespace
}  // namespace navtest
