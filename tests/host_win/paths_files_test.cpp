/*
 * Checks how Windows paths map into the simulator folder and how the file calls behave on what
 * they find there. Tests work on the disk from two sides: files made with PutFile are reached
 * through Win32 calls in another spelling, and results of Win32 calls are checked through
 * std::filesystem or FileText. GetLastError is read straight after the failing call it belongs to,
 * before another call can replace the code.
 */
#include "host_fixture.h"

#include <cstring>
#include <optional>

namespace {

namespace fs = std::filesystem;

class Paths : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    // The mixed case is deliberate: lookups in other spellings must come back to exactly these
    // names.
    PutFile("Marovan Dir/FlightPlans/KSEAKPDX.pln", "plan");
  }
};

TEST_F(Paths, MapIntoTheSimulatorFolderWhateverTheCase) {
  // Parts that exist take their case from the disk, and parts that don't keep the caller's:
  // "MAROVAN DIR\flightplans\New Plan.pln" becomes "Marovan Dir/FlightPlans/New Plan.pln". The
  // drive prefix, "." and doubled separators drop out.
  struct {
    const char* win;
    const char* native;  // relative to the simulator folder; "" is the folder
  } cases[] = {
      {".\\marovan dir\\FLIGHTPLANS\\kseakpdx.PLN", "Marovan Dir/FlightPlans/KSEAKPDX.pln"},
      {"\\Marovan Dir\\flightplans\\KSEAKPDX.pln", "Marovan Dir/FlightPlans/KSEAKPDX.pln"},
      {"marovan dir/flightplans/kseakpdx.pln", "Marovan Dir/FlightPlans/KSEAKPDX.pln"},
      {"c:\\SIM\\MAROVAN DIR\\.\\FlightPlans\\\\kseakpdx.pln",
       "Marovan Dir/FlightPlans/KSEAKPDX.pln"},
      {"C:\\Sim", ""},
      {".", ""},
      {"MAROVAN DIR\\flightplans\\New Plan.pln", "Marovan Dir/FlightPlans/New Plan.pln"},
      {"Marovan Dir\\NEW\\Sub\\x.txt", "Marovan Dir/NEW/Sub/x.txt"},
      {"/etc/passwd", "etc/passwd"},  // a leading separator stays inside the folder
  };
  for (const auto& c : cases) {
    auto p = host::ResolvePath(c.win);
    ASSERT_TRUE(p.has_value()) << c.win;
    // Appending an empty path would add a trailing separator and compare unequal to root_, hence
    // the separate case.
    EXPECT_EQ(*p, c.native[0] ? root_ / c.native : root_) << c.win;
  }
}

TEST_F(Paths, RefuseWhatLeavesTheSimulatorFolder) {
  // "Marovan Dir\.." is refused although it leads back to the folder itself, and "C:\Simulator\x"
  // although its text begins with "C:\Sim": the prefix must match a whole path part.
  const char* refused[] = {"..\\x",          "a\\..\\..\\x",      "Marovan Dir\\..",
                           "C:\\Windows\\x", "D:\\Sim\\x",        "C:\\Simulator\\x",
                           "C:x",            "\\\\server\\share", "file.txt:stream",
                           ""};
  for (const char* win : refused) {
    EXPECT_FALSE(host::ResolvePath(win).has_value()) << win;
    EXPECT_EQ(GetFileAttributesA(win), INVALID_FILE_ATTRIBUTES) << win;
    // Both this call and CreateFileA ask to create the file, so a path that got through would
    // leave a trace on disk.
    EXPECT_EQ(host_fopen(win, "wb"), nullptr) << win;
    EXPECT_EQ(CreateFileA(win, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << win;
  }
  EXPECT_FALSE(fs::exists(outside_ / "x"));
  // Counting the entries also catches a stray file under a name other than "x".
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
}

TEST_F(Paths, CurrentDirectoryIsTheSimulatorFolderName) {
  char buf[MAX_PATH];
  const DWORD len = GetCurrentDirectoryA(sizeof buf, buf);
  EXPECT_STREQ(buf, host::SimRootWindowsName());
  EXPECT_EQ(len, std::strlen(host::SimRootWindowsName()));
  char tiny[3] = {'x', 'x', 'x'};
  // On success the length leaves out the terminator, but a short buffer gets the size needed with
  // it: a six-character name returns 6 above and 7 here.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof tiny, tiny), len + 1);
  EXPECT_EQ(tiny[0], 'x') << "a short buffer must not be written";
}

TEST_F(Paths, AttributesAndDirectories) {
  EXPECT_EQ(GetFileAttributesA("MAROVAN DIR"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("marovan dir\\flightplans\\kseakpdx.pln"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA("Marovan Dir\\none.pln"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_TRUE(CreateDirectoryA(".\\Marovan Dir\\B767-300", nullptr));
  EXPECT_TRUE(fs::is_directory(root_ / "Marovan Dir" / "B767-300"));
  // The name differs only in case, so it must count as the existing directory and not make a
  // second one.
  EXPECT_FALSE(CreateDirectoryA(".\\MAROVAN DIR\\b767-300", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last part of a path is created; missing parents are an error.
  EXPECT_FALSE(CreateDirectoryA("No\\Such\\Parent", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Paths, CreateWriteReadRoundTrip) {
  HANDLE w = CreateFileA("marovan dir\\state.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                         nullptr);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(w, "abcdef", 6, &n, nullptr));
  EXPECT_EQ(n, 6u);
  EXPECT_TRUE(CloseHandle(w));
  EXPECT_EQ(FileText("Marovan Dir/state.dat"), "abcdef");

  HANDLE r = CreateFileA("MAROVAN DIR\\STATE.DAT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  // Starts non-zero to prove that GetFileSize writes the high half.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(r, &high), 6u);
  EXPECT_EQ(high, 0u);
  char buf[16] = {};
  // Takes four of the six bytes and moves the file position, which leaves "ef" for the next read.
  EXPECT_TRUE(ReadFile(r, buf, 4, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "abcd");
  EXPECT_TRUE(ReadFile(r, buf, sizeof buf, &n, nullptr));  // short read at the end
  EXPECT_EQ(std::string(buf, n), "ef");
  EXPECT_TRUE(CloseHandle(r));
  EXPECT_FALSE(CloseHandle(r)) << "closing twice";
  EXPECT_FALSE(ReadFile(r, buf, 1, &n, nullptr));
  // The previous read left n at 2, so this shows that a failed read sets the count to zero.
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(host::OpenFileCount(), 0u);
}

TEST_F(Paths, OpenExistingFailsOnAMissingFile) {
  EXPECT_EQ(CreateFileA("missing.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A failed open must not create the file as a side effect.
  EXPECT_FALSE(fs::exists(root_ / "missing.dat"));
}

TEST_F(Paths, MoveAndDelete) {
  PutFile("a.xml", "new");
  PutFile("B.xml", "old");
  // Without the replace flag, a target that exists in another case blocks the move.
  EXPECT_FALSE(MoveFileExA("A.XML", "b.xml", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA("A.XML", "b.xml", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(FileText("B.xml"), "new") << "the existing file, found in another case, is replaced";
  EXPECT_FALSE(fs::exists(root_ / "a.xml"));
  EXPECT_TRUE(DeleteFileA("b.XML"));
  EXPECT_FALSE(DeleteFileA("b.XML"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileA("Marovan Dir")) << "not a file";
}

TEST_F(Paths, FopenThroughWindowsPaths) {
  FILE* f = host_fopen(".\\MAROVAN DIR\\flightplans\\kseakpdx.pln", "rb");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  // Eight bytes are asked for, but the file holds only the four of "plan".
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 4u);
  std::fclose(f);
  f = host_fopen("Marovan Dir\\new.txt", "wb+");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(root_ / "Marovan Dir" / "new.txt"));
  EXPECT_EQ(host_fopen("Marovan Dir\\none.txt", "rb"), nullptr);
  // On Linux a plain fopen can open a directory for reading, so host_fopen has to refuse it
  // itself.
  EXPECT_EQ(host_fopen("Marovan Dir", "rb"), nullptr) << "a folder is no file";
}

}  // namespace
