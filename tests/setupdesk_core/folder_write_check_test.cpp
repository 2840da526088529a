#include <gtest/gtest.h>

#include "setupdesk/core/folder_write_test.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::AircraftTree;
using test::ReadFileBytes;
using test::Snapshot;
using test::WriteFileBytes;

TEST(FolderWriteCheck, SucceedsAndLeavesNothingBehind) {
  AircraftTree tree(false);
  EXPECT_TRUE(CheckFolderWritable(tree.Program()));
  EXPECT_TRUE(Snapshot(tree.Program()).empty());
}

TEST(FolderWriteCheck, AnExistingTestFileIsNeitherOpenedNorDeleted) {
  AircraftTree tree(false);
  WriteFileBytes(tree.Program() / "mrvntest.txt", "someone's notes");
  EXPECT_TRUE(CheckFolderWritable(tree.Program()));
  EXPECT_EQ(Snapshot(tree.Program()), (std::map<std::string, std::string>{{"mrvntest.txt", "someone's notes"}}));
}

TEST(FolderWriteCheck, ALinkNamedLikeTheTestFileIsNotFollowed) {
  AircraftTree tree(false);
  WriteFileBytes(tree.Root() / "target.txt", "keep");
  std::filesystem::create_symlink(tree.Root() / "target.txt", tree.Program() / "mrvntest.txt");
  EXPECT_TRUE(CheckFolderWritable(tree.Program()));
  EXPECT_EQ(ReadFileBytes(tree.Root() / "target.txt"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(tree.Program() / "mrvntest.txt"));
}

// Permission bits do not stop root, so the unwritable folders are a missing one and
// one below a plain file.
TEST(FolderWriteCheck, FailsWhereNothingCanBeCreated) {
  AircraftTree tree(false);
  WriteFileBytes(tree.Root() / "plain", "x");
  EXPECT_FALSE(CheckFolderWritable(tree.Root() / "missing"));
  EXPECT_FALSE(CheckFolderWritable(tree.Root() / "plain"));
}

}  // namespace
}  // namespace setupdesk
