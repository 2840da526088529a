#include "host/win/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const kSample =
    "// weight data\r\n"
    "[WEIGHT_AND_BALANCE]\r\n"
    "max_gross_weight = 190000.000000 ; pounds\r\n"
    "  empty_weight=  111  \r\n"
    "Label=\"  Quoted  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"x'\r\n"
    "Empty=\r\n"
    "empty_weight=222\r\n"
    "no equals sign here\r\n"
    ";commented=1\r\n"
    "\r\n"
    "[weight_and_balance]\r\n"
    "EMPTY_WEIGHT=999\r\n"
    "late_key=5\r\n"
    "[Radios]\r\n"
    "Port=COM3\r\n"
    "Count=12abc\r\n"
    "Neg= -7 \r\n"
    "Plus=+8\r\n"
    "Word=abc\r\n"
    "Huge=99999999999999\r\n"
    "[Broken\r\n"
    "Orphan=1\r\n";

struct GetCase {
  const char* section;
  const char* key;
  const char* expected;  // null: missing
};

class IniGet : public ::testing::TestWithParam<GetCase> {};

TEST_P(IniGet, ReadsWithProfileRules) {
  host::IniFile ini;
  ini.LoadText(kSample);
  const GetCase& c = GetParam();
  auto v = ini.Get(c.section, c.key);
  if (c.expected == nullptr) {
    EXPECT_FALSE(v.has_value()) << *v;
  } else {
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniGet,
    ::testing::Values(
        GetCase{"WEIGHT_AND_BALANCE", "max_gross_weight", "190000.000000 ; pounds"},
        GetCase{"weight_and_balance", "MAX_GROSS_WEIGHT", "190000.000000 ; pounds"},
        GetCase{"Weight_And_Balance", "empty_weight", "111"},  // first key and section win
        GetCase{"weight_and_balance", "late_key", nullptr},    // only the first section counts
        GetCase{"WEIGHT_AND_BALANCE", "Label", "  Quoted  "},
        GetCase{"WEIGHT_AND_BALANCE", "Single", "x"},
        GetCase{"WEIGHT_AND_BALANCE", "Mixed", "\"x'"},
        GetCase{"WEIGHT_AND_BALANCE", "Empty", ""},
        GetCase{"WEIGHT_AND_BALANCE", "no equals sign here", nullptr},
        GetCase{"WEIGHT_AND_BALANCE", ";commented", nullptr},
        GetCase{"radios", "port", "COM3"}, GetCase{"Radios", "Neg", "-7"},
        GetCase{"Broken", "Orphan", nullptr}, GetCase{"Missing", "Port", nullptr}));

struct IntCase {
  const char* key;
  int expected;
};

class IniInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniInt, LeadingIntegerOrDefault) {
  host::IniFile ini;
  ini.LoadText(kSample);
  EXPECT_EQ(ini.GetInt("RADIOS", GetParam().key, 42), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IniInt,
                         ::testing::Values(IntCase{"Count", 12}, IntCase{"Neg", -7},
                                           IntCase{"Plus", 8}, IntCase{"Word", 0},
                                           IntCase{"Huge", 2147483647}, IntCase{"Absent", 42},
                                           IntCase{"Port", 0}));

TEST(LeadingInt, Table) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"12abc", 12}, {"x", 0},   {"", 0},   {"-", 0},
               {" 5 ", 5},    {"-0", 0},  {"007", 7}, {"-99999999999", -2147483647 - 1},
               {"3.9", 3},    {"+-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(host::LeadingInt(c.text), c.value) << c.text;
}

TEST(IniFile, EmptyValueReadsAsDefaultInt) {
  host::IniFile ini;
  ini.LoadText("[a]\nk=\n");
  EXPECT_EQ(ini.GetInt("a", "k", 9), 9);
  EXPECT_EQ(ini.GetString("a", "k", "def"), "");
  EXPECT_EQ(ini.GetString("a", "missing", "def"), "def");
}

TEST(IniFile, ListsSectionsAndKeysOnce) {
  host::IniFile ini;
  ini.LoadText(kSample);
  EXPECT_EQ(ini.Sections(),
            (std::vector<std::string>{"WEIGHT_AND_BALANCE", "Radios"}));
  // "[Broken" is no header, so the key after it still belongs to [Radios].
  EXPECT_EQ(ini.Keys("radios"), (std::vector<std::string>{"Port", "Count", "Neg", "Plus", "Word",
                                                          "Huge", "Orphan"}));
  EXPECT_TRUE(ini.HasSection("RADIOS"));
  EXPECT_FALSE(ini.HasSection("Broken"));
}

struct EditCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;  // null: remove
  const char* after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEdit, KeepsEveryOtherByte) {
  const EditCase& c = GetParam();
  host::IniFile ini;
  ini.LoadText(c.before);
  if (c.value) {
    EXPECT_TRUE(ini.Set(c.section, c.key, c.value));
  }
  else
    ini.Remove(c.section, c.key);
  EXPECT_EQ(ini.Text(), c.after);
  if (c.value) {
    EXPECT_EQ(ini.GetString(c.section, c.key, "?"), c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniEdit,
    ::testing::Values(
        EditCase{"ReplaceInPlaceCrlf", "//x\r\n[A]\r\n  Port = COM1 ;c\r\nB=2\r\n", "a", "PORT",
                 "COM3", "//x\r\n[A]\r\n  Port = COM3\r\nB=2\r\n"},
        EditCase{"ReplaceFirstDuplicate", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
        EditCase{"NewKeyBeforeBlankSeparator", "[A]\r\nk=1\r\n\r\n[B]\r\nz=0\r\n", "A", "New",
                 "v", "[A]\r\nk=1\r\nNew=v\r\n\r\n[B]\r\nz=0\r\n"},
        EditCase{"NewKeyLfFile", "[A]\nk=1\n", "A", "n", "2", "[A]\nk=1\nn=2\n"},
        EditCase{"NewKeyNoFinalBreak", "[A]\r\nk=1", "A", "n", "2", "[A]\r\nk=1\r\nn=2"},
        EditCase{"NewSection", "[A]\r\nk=1\r\n", "B", "n", "2", "[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n"},
        EditCase{"NewSectionNoFinalBreak", "[A]\nk=1", "B", "n", "2", "[A]\nk=1\n\n[B]\nn=2\n"},
        EditCase{"EmptyDocumentUsesCrlf", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        EditCase{"RemoveKey", "[A]\r\nk=1\r\nm=2\r\n", "a", "K", nullptr, "[A]\r\nm=2\r\n"},
        EditCase{"RemoveMissingKeyChangesNothing", "[A]\nk=1\n", "A", "q", nullptr,
                 "[A]\nk=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save writes many keys into one document, one after the other: each edit
// must leave the document as a fresh read of its text would index it, and the
// bytes as the single edits above make them.
struct EditStep {
  const char* section;
  const char* key;
  const char* value;
};

struct EditSequenceCase {
  const char* name;
  const char* before;
  std::vector<EditStep> steps;
  const char* after;
};

class IniEditSequence : public ::testing::TestWithParam<EditSequenceCase> {};

// Everything a reader can ask of the document, as one text.
std::string IndexView(const host::IniFile& ini) {
  std::string view;
  for (const std::string& section : ini.Sections()) {
    view += "[" + section + "]";
    for (const std::string& key : ini.Keys(section)) view += key + "=" + ini.GetString(section, key, "?") + ";";
  }
  return view;
}

TEST_P(IniEditSequence, EachEditKeepsTheIndexOfAFreshRead) {
  const EditSequenceCase& c = GetParam();
  host::IniFile ini;
  ini.LoadText(c.before);
  for (const EditStep& step : c.steps) {
    ASSERT_TRUE(ini.Set(step.section, step.key, step.value)) << step.key;
    host::IniFile fresh;
    fresh.LoadText(ini.Text());
    EXPECT_EQ(IndexView(ini), IndexView(fresh)) << "after " << step.section << "." << step.key;
    EXPECT_EQ(ini.GetString(step.section, step.key, "?"), step.value);
  }
  EXPECT_EQ(ini.Text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniEditSequence,
    ::testing::Values(
        EditSequenceCase{"CaseInsensitiveKeysCommentsAndNewSection",
                         kSample,
                         {{"weight_and_balance", "EMPTY_WEIGHT", "5"},
                          {"Weight_And_Balance", "new_a", "1"},
                          {"WEIGHT_AND_BALANCE", "NEW_A", "22"},
                          {"radios", "Port", "COM9 and a longer value"},
                          {"Radios", "extra", "x"},
                          {"New Section", "k", "v"},
                          {"new section", "k2", "w"},
                          {"WEIGHT_AND_BALANCE", "late_key", "6"},
                          {"RADIOS", "neg", ""}},
                         "// weight data\r\n"
                         "[WEIGHT_AND_BALANCE]\r\n"
                         "max_gross_weight = 190000.000000 ; pounds\r\n"
                         "  empty_weight=  5\r\n"
                         "Label=\"  Quoted  \"\r\n"
                         "Single='x'\r\n"
                         "Mixed=\"x'\r\n"
                         "Empty=\r\n"
                         "empty_weight=222\r\n"
                         "no equals sign here\r\n"
                         ";commented=1\r\n"
                         "new_a=22\r\n"
                         "late_key=6\r\n"
                         "\r\n"
                         "[weight_and_balance]\r\n"
                         "EMPTY_WEIGHT=999\r\n"
                         "late_key=5\r\n"
                         "[Radios]\r\n"
                         "Port=COM9 and a longer value\r\n"
                         "Count=12abc\r\n"
                         "Neg= \r\n"
                         "Plus=+8\r\n"
                         "Word=abc\r\n"
                         "Huge=99999999999999\r\n"
                         "[Broken\r\n"
                         "Orphan=1\r\n"
                         "extra=x\r\n"
                         "\r\n"
                         "[New Section]\r\n"
                         "k=v\r\n"
                         "k2=w\r\n"},
        EditSequenceCase{"NewKeysMoveTheLaterSections",
                         "[A]\r\nk=1\r\n\r\n[B]\r\nz=0\r\n\r\n[C]\r\n",
                         {{"A", "n1", "1"}, {"A", "n2", "2"}, {"B", "z", "9"}, {"B", "y", "8"}, {"C", "c", "3"},
                          {"A", "k", "long value"}, {"b", "Y", "7"}},
                         "[A]\r\nk=long value\r\nn1=1\r\nn2=2\r\n\r\n[B]\r\nz=9\r\ny=7\r\n\r\n[C]\r\nc=3\r\n"},
        EditSequenceCase{"NoFinalBreakAndMixedBreaks",
                         "[A]\nk=1\r\nm=2",
                         {{"A", "n", "3"}, {"A", "m", "4"}, {"B", "z", "0"}, {"A", "o", "5"}},
                         "[A]\nk=1\r\nm=4\r\nn=3\r\no=5\r\n\r\n[B]\r\nz=0\r\n"},
        EditSequenceCase{"LfDocumentStaysLf",
                         "; c\n[A]\nk=1\n\n[B]\nx=\n",
                         {{"B", "x", "1"}, {"A", "j", "2"}, {"B", "w", "3"}, {"A", "k", ""}},
                         "; c\n[A]\nk=\nj=2\n\n[B]\nx=1\nw=3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, RefusesNamesThatCannotBeReadBack) {
  host::IniFile ini;
  ini.LoadText("[A]\nk=1\n");
  const std::pair<const char*, const char*> bad[] = {
      {"A", ""}, {"A", "a=b"}, {"A", ";c"}, {"A", "x\ny"}, {"B]", "k"}, {"B\r\n[C", "k"}};
  for (const auto& [section, key] : bad) EXPECT_FALSE(ini.Set(section, key, "v")) << key;
  EXPECT_EQ(ini.Text(), "[A]\nk=1\n");
}

TEST(IniFile, LineBreaksInValueCannotInjectKeys) {
  host::IniFile ini;
  ini.LoadText("[A]\nk=1\n");
  ASSERT_TRUE(ini.Set("A", "k", "2\r\n[B]\nx=1"));
  EXPECT_FALSE(ini.HasSection("B"));
  EXPECT_EQ(ini.Keys("A"), std::vector<std::string>{"k"});
}

class IniFileOnDisk : public ::testing::Test {
 protected:
  avtest::TempFolder dir_{"ini_test"};
};

TEST_F(IniFileOnDisk, MissingFileLoadsEmptyAndSaveCreatesIt) {
  host::IniFile ini;
  EXPECT_FALSE(ini.Load(dir_ / "new.ini"));
  EXPECT_TRUE(ini.Text().empty());
  ini.Set("Sec", "Key", "Val");
  ASSERT_TRUE(ini.Save(dir_ / "new.ini"));
  EXPECT_EQ(avtest::ReadFileBytes(dir_ / "new.ini"), "[Sec]\r\nKey=Val\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, RoundTripKeepsBytesAndMode) {
  const std::string original = "\xEF\xBB\xBF// c\r\n[A]\r\n\tk = 1\r\nz=\"q\"\r\n";
  { std::ofstream(dir_ / "a.ini", std::ios::binary) << original; }
  fs::permissions(dir_ / "a.ini", fs::perms(0640));
  host::IniFile ini;
  ASSERT_TRUE(ini.Load(dir_ / "a.ini"));
  EXPECT_EQ(ini.Text(), original);
  ini.Set("A", "k", "2");
  ASSERT_TRUE(ini.Save(dir_ / "a.ini"));
  EXPECT_EQ(avtest::ReadFileBytes(dir_ / "a.ini"), "\xEF\xBB\xBF// c\r\n[A]\r\n\tk = 2\r\nz=\"q\"\r\n");
  EXPECT_EQ(fs::status(dir_ / "a.ini").permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(IniFileOnDisk, FailedSaveLeavesOldFileAndNoTemporary) {
  host::IniFile ini;
  ini.LoadText("[A]\nk=1\n");
  EXPECT_FALSE(ini.Save(dir_ / "no_such_dir" / "a.ini"));
  // A directory in the way: rename fails, the directory stays and nothing is left over.
  fs::create_directory(dir_ / "blocked.ini");
  fs::create_directory(dir_ / "blocked.ini" / "inner");
  EXPECT_FALSE(ini.Save(dir_ / "blocked.ini"));
  EXPECT_TRUE(fs::is_directory(dir_ / "blocked.ini"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, DirectoryDoesNotLoad) {
  host::IniFile ini;
  ini.LoadText("[x]\n");
  EXPECT_FALSE(ini.Load(dir_));
  EXPECT_TRUE(ini.Text().empty());
}

}  // namespace
