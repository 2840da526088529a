/*
 * Tests runway lookup by airport and designator through the sorted index that LoadNavAirports
 * builds. The tests load the sample world or small files made with RunwayLine, then compare what
 * FindRunwayRecord returns with the lists or with the lines written. A runway that is not found
 * comes back as an empty record, so length 0 stands for a miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fmcore/nav/navdb/airport_runway_codec.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "nav_world_fixture.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {
namespace {

// A runway line with the fields a lookup test looks at.
std::string RunwayLine(const char* icao, const char* designator, int length, double lat = 51.0) {
  // Zeroed, so the fields not set below have defined values when the line is formatted.
  AirportRunwayRecord r{};
  std::snprintf(r.name, sizeof r.name, "TEST %s", icao);
  std::snprintf(r.icao, sizeof r.icao, "%s", icao);
  // Pads the designator with blanks to the three characters of its column, so "27" is written as
  // "27" and a blank.
  std::snprintf(r.runway, sizeof r.runway, "%-3s", designator);
  r.runwayLength = static_cast<int16_t>(length);
  r.lat = lat;
  char line[128];
  // The formatter returns the number of characters written, which sets the length of the string.
  return std::string(line, FormatAirportRunwayLine(r, line, sizeof line));
}

// Splits at line feeds and, unlike FileLines, keeps a carriage return, so the caller can write the
// line back unchanged.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

using RunwayIndex = NavWorldTest;

TEST_F(RunwayIndex, FindsEveryRunwayOfTheSampleWorld) {
  LoadSampleWorld();
  int checked = 0;
  for (AirportRunwayNode* n = FirstRunwayNode(Fmc().navDb.airportRunwayList); n; n = n->next, ++checked) {
    AirportRunwayRecord found = FindRunwayRecord(Fmc().navDb, n->record.icao, n->record.runway);
    EXPECT_EQ(found.lat, n->record.lat) << n->record.icao << n->record.runway;
    // The returned record is a copy outside the list, so its link must be cleared.
    EXPECT_EQ(found.next, 0u);
  }
  // Guards against a loop that passes because the list was empty.
  EXPECT_EQ(checked, 38);
}

TEST_F(RunwayIndex, KeysCompareOverTheShorterKey) {
  // The length of each line serves as its tag, so a wrong match shows which runway was taken
  // instead. "27" stands beside "27L" and "27R" to show that the exact designator is found among
  // longer ones starting alike.
  WriteNavFile("wpNavAPT.txt", JoinLines({RunwayLine("EGLL", "27", 1000), RunwayLine("EGLL", "27L", 2000),
                                          RunwayLine("EGLL", "27R", 3000), RunwayLine("KSEA", "09", 4000)}));
  LoadNavAirports(Fmc().navDb);
  struct {
    const char* icao;
    const char* runway;
    int length;
  } cases[] = {
      {"EGLL", "27L", 2000},  {"EGLL", "27", 1000},   {"EGLL", "27R", 3000},
      {"EGLLX", "27L", 2000},  // only the first 4 characters of the airport count
      {"EGLL", "27LX", 2000},  // only the first 3 of the designator
      {"EGLL", "09", 0},       {"KSEA", "09", 4000},  {"KSEA", "9", 0},
      {"ksea", "09", 0},       // byte order: letter case matters here
      {"", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindRunwayRecord(Fmc().navDb, c.icao, c.runway).runwayLength, c.length) << c.icao << c.runway;
  // Null names are accepted and count as not found.
  EXPECT_EQ(FindRunwayRecord(Fmc().navDb, nullptr, nullptr).runwayLength, 0);
}

TEST_F(RunwayIndex, WithoutTheShortKeyTheLongerDoesNotMatch) {
  LoadSampleWorld();  // EGLL has 27L and 27R, no 27
  EXPECT_EQ(FindRunwayRecord(Fmc().navDb, "EGLL", "27L").runwayLength, 12008);
  // "27" is the beginning of two indexed designators, yet must return neither of them.
  AirportRunwayRecord none = FindRunwayRecord(Fmc().navDb, "EGLL", "27");
  EXPECT_EQ(none.runwayLength, 0);
  EXPECT_EQ(none.icao[0], '\0');
}

TEST_F(RunwayIndex, TwoCharacterDesignatorIsIndexedWithoutItsBlank) {
  LoadSampleWorld();
  AirportRunwayRecord city = FindRunwayRecord(Fmc().navDb, "EGLC", "09");
  EXPECT_STREQ(city.runway, "09");
  EXPECT_EQ(city.runwayLength, 4948);
  // The blank is dropped when the key is built but not from the text searched for, so the caller
  // must pass "09" without padding.
  EXPECT_EQ(FindRunwayRecord(Fmc().navDb, "EGLC", "09 ").runwayLength, 0);
}

TEST_F(RunwayIndex, LineOrderOfTheFileDoesNotMatter) {
  // The sample airport file listed by latitude, then reversed: every runway is still found.
  CopySampleWorld();
  std::vector<std::string> lines = SplitLines(ReadFileBytes(NavFolder() / "wpNavAPT.txt"));
  std::vector<std::string> byLatitude = lines;
  // Compares the latitude column as text. The test needs an order different from the file's, not
  // an exact numeric one.
  std::stable_sort(byLatitude.begin(), byLatitude.end(),
                   [](const std::string& a, const std::string& b) { return a.substr(39, 10) < b.substr(39, 10); });
  std::vector<std::string> reversed(lines.rbegin(), lines.rend());
  for (const auto& order : {byLatitude, reversed}) {
    std::string bytes;
    for (const std::string& l : order) bytes += l + "\n";
    WriteNavFile("wpNavAPT.txt", bytes);
    LoadNavAirports(Fmc().navDb);
    for (const std::string& l : lines) {
      AirportRunwayRecord expected{};
      // Leaves out the carriage return that SplitLines kept, since the parser takes the line
      // without its end.
      ParseAirportRunwayLine(l.data(), l.size() - (l.back() == '\r'), &expected);
      AirportRunwayRecord found = FindRunwayRecord(Fmc().navDb, expected.icao, expected.runway);
      EXPECT_EQ(found.lat, expected.lat) << expected.icao << expected.runway;
    }
    // Both orders must start from an empty database, or the second could be answered from records
    // of the first.
    FreeNavDatabase(Fmc().navDb);
  }
}

TEST_F(RunwayIndex, EqualKeysKeepFileOrderInTheIndex) {
  // The lengths 1, 2 and 3 number the lines. EGLL09L sorts to the front, and the two KPDX10R lines
  // must follow as 1 and then 3.
  WriteNavFile("wpNavAPT.txt", JoinLines({RunwayLine("KPDX", "10R", 1), RunwayLine("EGLL", "09L", 2),
                                          RunwayLine("KPDX", "10R", 3)}));
  LoadNavAirports(Fmc().navDb);
  const RunwayIndexEntry* index = Fmc().navDb.runwayIndex;
  ASSERT_NE(index, nullptr);
  EXPECT_STREQ(index[0].key, "EGLL09L");
  EXPECT_EQ(index[1].record->runwayLength, 1);
  EXPECT_EQ(index[2].record->runwayLength, 3);
}

}  // namespace
}  // namespace navtest
