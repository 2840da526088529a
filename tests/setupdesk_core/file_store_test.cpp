// The disk store: replaces through links, never replaces a read-only file, and keeps
// a file's permissions and owner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "setupdesk/core/file_store.h"
#include "test_support.h"

namespace setupdesk {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::Snapshot;
using test::WriteFileBytes;

// A linked file used to be replaced by a plain file, leaving its target stale.
TEST(DiskStore, ReplacesTheTargetOfALinkInItsOwnFolder) {
  avtest::TempFolder root("store");
  WriteFileBytes(root.Path() / "real" / "Aircraft.cfg", "old\r\n");
  fs::create_directories(root.Path() / "prog");
  fs::create_symlink("../real/Aircraft.cfg", root.Path() / "prog" / "Aircraft.cfg");
  DiskFileStore store;
  EXPECT_FALSE(store.CannotReplace(root.Path() / "prog" / "Aircraft.cfg"));
  ASSERT_TRUE(store.Replace(root.Path() / "prog" / "Aircraft.cfg", "new\r\n"));
  EXPECT_TRUE(fs::is_symlink(root.Path() / "prog" / "Aircraft.cfg"));
  EXPECT_EQ(ReadFileBytes(root.Path() / "real" / "Aircraft.cfg"), "new\r\n");
  EXPECT_EQ(Snapshot(root.Path()), (std::map<std::string, std::string>{{"prog/Aircraft.cfg", "new\r\n"},
                                                                       {"real/Aircraft.cfg", "new\r\n"}}));
  // A link to nothing is not turned into a file.
  fs::create_symlink("../real/gone.cfg", root.Path() / "prog" / "Dangling.cfg");
  EXPECT_EQ(store.CannotReplace(root.Path() / "prog" / "Dangling.cfg"), "is a link to a file that cannot be found");
  EXPECT_FALSE(store.Replace(root.Path() / "prog" / "Dangling.cfg", "x"));
  EXPECT_FALSE(fs::exists(root.Path() / "real" / "gone.cfg"));
}

// A file of mode 444 in a writable folder used to be replaced by the rename.
TEST(DiskStore, RefusesAReadOnlyFileWhoeverRunsTheProgram) {
  avtest::TempFolder root("store");
  const fs::path file = root.Path() / "Seating.cfg";
  WriteFileBytes(file, "keep\r\n");
  fs::permissions(file, fs::perms(0444));
  DiskFileStore store;
  EXPECT_EQ(store.CannotReplace(file), "is read-only");
  EXPECT_FALSE(store.Replace(file, "lost\r\n"));
  EXPECT_EQ(Snapshot(root.Path()), (std::map<std::string, std::string>{{"Seating.cfg", "keep\r\n"}}));
}

TEST(DiskStore, KeepsPermissionsAndOwner) {
  avtest::TempFolder root("store");
  const fs::path file = root.Path() / "Aircraft.cfg";
  WriteFileBytes(file, "a\r\n");
  fs::permissions(file, fs::perms(0640));
  const bool root_user = ::geteuid() == 0;
  if (root_user) {  // the user's file, saved by the administrator
    ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  DiskFileStore store;
  ASSERT_TRUE(store.Replace(file, "b\r\n"));
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced whole, not written over
  EXPECT_EQ(ReadFileBytes(file), "b\r\n");
}

}  // namespace
}  // namespace setupdesk
