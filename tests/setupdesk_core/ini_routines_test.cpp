#include <gtest/gtest.h>

#include "setupdesk/core/ini_routines.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::AircraftTree;
using test::ReadFileBytes;
using test::WriteFileBytes;

class IniRoutines : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return tree_.Program() / "test.cfg"; }
  AircraftTree tree_{false};
};

TEST_F(IniRoutines, MissingFileAndKeysReadAsZeroAndEmpty) {
  IniDocument doc(File());
  EXPECT_FALSE(doc.Found());
  EXPECT_EQ(doc.ReadIniInt("a", "b"), 0);
  EXPECT_EQ(doc.ReadIniString("a", "b"), "");
}

TEST_F(IniRoutines, StringIsCutTo254CharactersThenTrimmed) {
  const std::string longValue(300, 'x');
  const std::string blankAtCut = std::string(253, 'y') + "  zzz";
  WriteFileBytes(File(), "[s]\r\nlong=" + longValue + "\r\ncut=" + blankAtCut + "\r\nint=55zz\r\n");
  IniDocument doc(File());
  EXPECT_EQ(doc.ReadIniString("S", "LONG"), std::string(254, 'x'));
  EXPECT_EQ(doc.ReadIniString("s", "cut"), std::string(253, 'y'));
  EXPECT_EQ(doc.ReadIniInt("s", "int"), 55);
}

struct RefusedEntry {
  const char* section;
  const char* key;
  const char* value;
};

class IniRefusal : public IniRoutines, public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(IniRefusal, LeavesTheDocumentAndFileAlone) {
  const std::string before = "[s]\r\nk=1\r\n";
  WriteFileBytes(File(), before);
  IniDocument doc(File());
  const auto& e = GetParam();
  EXPECT_FALSE(doc.WriteIniString(e.section, e.key, e.value));
  EXPECT_EQ(doc.Text(), before);
  EXPECT_TRUE(doc.Commit());
  EXPECT_FALSE(WriteIniString(e.section, e.key, e.value, File()));
  EXPECT_EQ(ReadFileBytes(File()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRefusal,
                         ::testing::Values(RefusedEntry{"s", "k", "1\r\n[evil]"},
                                           RefusedEntry{"s", "k", "a\nb"},
                                           RefusedEntry{"s", "k", "a\rb"},
                                           RefusedEntry{"s", "k\n", "1"},
                                           RefusedEntry{"s\r\n", "k", "1"},
                                           RefusedEntry{"s]x", "k", "1"},
                                           RefusedEntry{"s", "a=b", "1"},
                                           RefusedEntry{"s", "", "1"},
                                           RefusedEntry{"", "k", "1"},
                                           RefusedEntry{"s", "[k", "1"}));

TEST_F(IniRoutines, WritesReplaceInPlaceAndKeepCrLf) {
  WriteFileBytes(File(), "; head\r\n[Sec]\r\nKey = old\r\nother=2\r\n");
  EXPECT_TRUE(WriteIniString("sec", "key", "new", File()));
  EXPECT_TRUE(WriteIniString("sec", "added", "3", File()));
  EXPECT_EQ(ReadFileBytes(File()), "; head\r\n[Sec]\r\nKey = new\r\nother=2\r\nadded=3\r\n");
  EXPECT_EQ(ReadIniString("SEC", "KEY", File()), "new");
  EXPECT_EQ(ReadIniInt("sec", "added", File()), 3);
}

TEST_F(IniRoutines, CommitWritesOnlyWhenSomethingChanged) {
  IniDocument doc(File());
  EXPECT_TRUE(doc.Commit());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(doc.WriteIniString("s", "k", "v"));
  EXPECT_TRUE(doc.Commit());
  EXPECT_EQ(ReadFileBytes(File()), "[s]\r\nk=v\r\n");
}

TEST(AssignInt16, StoresOnlyWhatFits) {
  struct Case {
    int32_t value;
    bool stored;
  };
  for (const Case& c : {Case{32767, true}, Case{32768, false}, Case{-32768, true}, Case{-32769, false},
                        Case{40000, false}, Case{0, true}}) {
    int16_t field = 7;
    EXPECT_EQ(AssignInt16(c.value, field), c.stored) << c.value;
    EXPECT_EQ(field, c.stored ? c.value : 7) << c.value;
  }
}

}  // namespace
}  // namespace setupdesk
