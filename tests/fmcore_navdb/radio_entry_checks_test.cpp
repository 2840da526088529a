// The NAV RADIO texts (frequency, course, ident) and the nearest VOR by ident.
#include <gtest/gtest.h>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/route/entry_parsing/radio_entry_checks.h"
#include "fmcore/state/fmc_module_state.h"
#include "nav_world_fixture.h"

namespace navtest {
namespace {

TEST(RadioEntryChecks, Frequencies) {
  struct Case {
    const char* text;
    int valid;
    float value;  // written whenever the form is right; -1: not written
  };
  const Case cases[] = {{"108.0", 1, 108.0f},   {"117.95", 1, 117.95f}, {"113.9", 1, 113.9f},  {"117.96", 0, 117.96f},
                        {"107.95", 0, 107.95f}, {"108", 0, -1.0f},      {"108.", 0, -1.0f},    {"1080.5", 0, -1.0f},
                        {"113.901", 0, -1.0f},  {"11.905", 0, -1.0f},   {"113,90", 0, -1.0f},  {"", 0, -1.0f},
                        {"A13.90", 0, -1.0f}};
  for (const Case& c : cases) {
    float value = -1.0f;
    EXPECT_EQ(ParseNavFrequency(c.text, &value), c.valid) << c.text;
    EXPECT_FLOAT_EQ(value, c.value) << c.text;
  }
}

TEST(RadioEntryChecks, CoursesIdentsAndPairs) {
  struct Case {
    const char* text;
    int valid;
    int course;
  };
  for (const Case& c : {Case{"000", 1, 0}, Case{"090", 1, 90}, Case{"360", 1, 0}, Case{"361", 0, -1},
                        Case{"36", 0, -1}, Case{"0900", 0, -1}, Case{"9A0", 0, -1}, Case{"", 0, -1}}) {
    int course = -1;
    EXPECT_EQ(ParseCourse(c.text, &course), c.valid) << c.text;
    EXPECT_EQ(course, c.course) << c.text;
  }
  for (const auto& [text, valid] : {std::pair{"ABC", 1}, {"AB1", 1}, {"108", 1}, {"abc", 0}, {"AB", 0},
                                    {"ABCD", 0}, {"A-C", 0}})
    EXPECT_EQ(IsNavaidIdent(text), valid) << text;
  float mhz = 0;
  int course = 0;
  EXPECT_EQ(ParseFrequencyCourse("113.90/250", &mhz, &course), 1);
  EXPECT_FLOAT_EQ(mhz, 113.9f);
  EXPECT_EQ(course, 250);
  for (const char* text : {"113.9/25", "113.9/", "/250", "118.00/250", "113.90/250/1", "113.90250"})
    EXPECT_EQ(ParseFrequencyCourse(text, &mhz, &course), 0) << text;
}

class NearestVor : public NavWorldTest {
 protected:
  void SetUp() override {
    NavWorldTest::SetUp();
    // The nearest ABC is an NDB; two VORs share one place (the first counts);
    // the nearest VOR stands on the file's last line.
    WriteNavFile("wpNavAID.txt", JoinLines({
                                     "FAR ABC                 ABC  VORD 48.000000-122.000000113.00H",
                                     "ABC NDB                 ABC  NDB  47.450000-122.310000350.00L",
                                     "TWIN ONE                ABC  VORT 47.000000-122.310000114.00H",
                                     "TWIN TWO                ABC  VORD 47.000000-122.310000114.50H",
                                     "OTHER                   XYZ  VORD 47.450000-122.310000115.00H",
                                     "LAST ABC                ABC  VORD 47.460000-122.310000116.00H",
                                 }));
    LoadNavaids(Fmc().navDb);
  }
};

// Fault pinned: the search stopped before the last navaid of the list, so a
// VOR on the last line was never tuned.
TEST_F(NearestVor, ExaminesTheLastNavaidAndNeverTakesAnNdb) {
  const NavaidRecord* vor = FindNearestVor(Fmc().navDb, "ABC", 47.45, -122.31);
  ASSERT_NE(vor, nullptr);
  EXPECT_FLOAT_EQ(vor->frequency, 116.00f);
}

TEST_F(NearestVor, AmongEqualDistancesTheFirstInListOrderWins) {
  const NavaidRecord* vor = FindNearestVor(Fmc().navDb, "ABC", 46.9, -122.31);
  ASSERT_NE(vor, nullptr);
  EXPECT_FLOAT_EQ(vor->frequency, 114.00f);
  EXPECT_EQ(FindNearestVor(Fmc().navDb, "QQQ", 47.0, -122.0), nullptr);
  EXPECT_EQ(FindNearestVor(Fmc().navDb, "abc", 46.9, -122.31), vor) << "letter case is ignored";
}

}  // namespace
}  // namespace navtest
