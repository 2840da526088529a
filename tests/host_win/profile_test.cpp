#include "host_fixture.h"

#include <cstring>
#include <string>

namespace {

namespace fs = std::filesystem;

class Profile : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    PutFile("Aircraft/B767/Aircraft.cfg",
              "// sample\r\n[General]\r\natc_type = \"BOEING\" \r\nPort=COM12\r\n"
              "Count=12abc\r\n[general]\r\nlate=1\r\n");
  }
  static constexpr const char* kPath = ".\\AIRCRAFT\\b767\\aircraft.CFG";
};

TEST_F(Profile, ReadStringsWithCutAndDefaults) {
  struct {
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    const char* path;
    const char* expected;
  } cases[] = {
      {"GENERAL", "ATC_TYPE", "x", 300, kPath, "BOEING"},
      {"general", "port", "x", 5, kPath, "COM1"},  // cut to size - 1
      {"general", "port", "x", 1, kPath, ""},
      {"general", "late", "dflt", 300, kPath, "dflt"},  // only the first section counts
      {"General", "missing", "dflt  ", 300, kPath, "dflt"},
      {"Missing", "Port", nullptr, 300, kPath, ""},
      {"General", "Port", "dflt", 300, "Aircraft\\none.cfg", "dflt"},
      {"General", "Port", "dflt", 300, "..\\Aircraft.cfg", "dflt"},
      {"General", "Port", "toolongdefault", 4, "none.cfg", "too"},
  };
  for (const auto& c : cases) {
    char out[301];
    std::memset(out, 'z', sizeof out);
    const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, out, c.size, c.path);
    EXPECT_STREQ(out, c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, std::strlen(c.expected)) << c.section << "/" << c.key;
    EXPECT_EQ(out[c.size], 'z') << "wrote past the given size";
  }
}

TEST_F(Profile, NullKeyListsTheSectionKeys) {
  char out[64];
  DWORD n = GetPrivateProfileStringA("general", nullptr, "", out, sizeof out, kPath);
  EXPECT_EQ(std::string(out, n + 1), std::string("atc_type\0Port\0Count\0\0", 21));
  n = GetPrivateProfileStringA("general", nullptr, "", out, 8, kPath);
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(std::string(out, 8), std::string("atc_ty\0\0", 8));
}

TEST_F(Profile, NullSectionListsSectionsOnce) {
  char out[32];
  std::memset(out, 'z', sizeof out);
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", out, sizeof out, kPath);
  EXPECT_EQ(std::string(out, n + 1), std::string("General\0\0", 9));
  std::memset(out, 'z', sizeof out);
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", out, sizeof out, "none.ini"), 0u);
  EXPECT_EQ(std::string(out, 2), std::string("\0\0", 2));
}

TEST_F(Profile, ReadIntegers) {
  EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "count", 7, kPath), 12u);
  EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "atc_type", 7, kPath), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "nothing", 7, kPath), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "count", 7, "none.cfg"), 7u);
}

TEST_F(Profile, WriteKeepsTheRestOfTheFile) {
  EXPECT_TRUE(WritePrivateProfileStringA("GENERAL", "PORT", "COM3", kPath));
  EXPECT_TRUE(WritePrivateProfileStringA("general", "Added", "1", kPath));
  EXPECT_TRUE(WritePrivateProfileStringA("New", "k", "v", kPath));
  EXPECT_EQ(FileText("Aircraft/B767/Aircraft.cfg"),
            "// sample\r\n[General]\r\natc_type = \"BOEING\" \r\nPort=COM3\r\n"
            "Count=12abc\r\nAdded=1\r\n[general]\r\nlate=1\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("General", "count", nullptr, kPath));
  EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "count", 7, kPath), 7u);
}

TEST_F(Profile, WriteCreatesAMissingFileButNotOutsideTheFolder) {
  EXPECT_TRUE(WritePrivateProfileStringA("Comm", "Port", "COM4", ".\\B767-300.ini"));
  EXPECT_EQ(FileText("B767-300.ini"), "[Comm]\r\nPort=COM4\r\n");
  EXPECT_FALSE(WritePrivateProfileStringA("Comm", "Port", "COM4", "..\\B767-300.ini"));
  EXPECT_FALSE(fs::exists(outside_ / "B767-300.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("Comm", "Port", "COM4", "No Folder\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("Comm", "a=b", "1", ".\\B767-300.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("Comm", nullptr, nullptr, ".\\B767-300.ini"));
  EXPECT_EQ(FileText("B767-300.ini"), "");
}

}  // namespace
