// Loading the navigation files into the module's arrays: comment lines, data
// lines, columns and the lines that leave their entry empty.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "acsys/nav/nav_arrays.h"
#include "tests/support/sim_folder.h"

namespace {

class NavArraysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.NavFolder());
    root_.MakeCurrent();
  }
  void TearDown() override { acsys::FreeNavDatabaseArrays(&arrays_); }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(root_.NavFolder() / name, std::ios::binary) << bytes;
  }
  std::string NavaidIdent(int k) const { return arrays_.navaidIdent + k * NAVAID_IDENT_STRIDE; }
  std::string FixIdent(int k) const { return arrays_.waypointIdent + k * WAYPOINT_IDENT_STRIDE; }

  avtest::TempSimFolder root_{"acsys_nav"};
  NavDatabaseArrays arrays_{};
};

// A navaid line in the file's columns: name, ident, type, lat, lon, frequency, class.
std::string NavaidLine(const char* ident, const char* type, const char* lat, const char* lon, const char* mhz,
                       char cls) {
  char line[128];
  std::snprintf(line, sizeof line, "%-24s%-5s%-4s%10s%11s%6s%c", "SOME STATION", ident, type, lat, lon, mhz, cls);
  return line;
}

TEST_F(NavArraysTest, CommentLinesAreSkippedAndEveryDataLineIsAnEntry) {
  Write("wpNavAID.txt", "; one\n; two\n; three\n" + NavaidLine("AAA", "VORD", "45.000000", "-122.000000", "117.40", 'H') +
                            "\n" + NavaidLine("BBB", "ILSD", "46.000000", "-122.500000", "110.90", 'T') + "\n" +
                            NavaidLine("CCC", "NDB ", "47.000000", "-123.000000", "362.00", 'L') + "\n");
  ASSERT_EQ(acsys::LoadNavaids(&arrays_), 3);
  EXPECT_EQ(arrays_.navaidCount, 3);
  EXPECT_EQ(NavaidIdent(0), "AAA  ");
  const int32_t kinds[] = {NAVAID_KIND_VOR_DME, NAVAID_KIND_ILS_DME, NAVAID_KIND_OTHER};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(arrays_.navaidKind[k], kinds[k]) << k;
  EXPECT_FLOAT_EQ(arrays_.navaidLat[1], 46.0f);
  EXPECT_FLOAT_EQ(arrays_.navaidLon[1], -122.5f);
  EXPECT_FLOAT_EQ(arrays_.navaidFrequency[0], 117.40f);
  EXPECT_EQ(arrays_.navaidClass[2], 'L');
}

TEST_F(NavArraysTest, TypeCodesGiveTheirKinds) {
  const std::pair<const char*, int32_t> cases[] = {{"VORD", 3}, {"VOR ", 2}, {"DME ", 1}, {"ILSD", 4},
                                                   {"NDB ", 0}, {"VORT", 0}, {"TACN", 0}, {"VOR", 2}};
  for (const auto& [code, kind] : cases) {
    char padded[5] = {' ', ' ', ' ', ' ', 0};
    std::memcpy(padded, code, std::strlen(code));
    EXPECT_EQ(acsys::NavaidKindOf(padded), kind) << code;
  }
}

TEST_F(NavArraysTest, MissingFilesGiveNoEntriesAndNullPointers) {
  EXPECT_EQ(acsys::LoadAirports(&arrays_), 0);
  EXPECT_EQ(acsys::LoadNavaids(&arrays_), 0);
  EXPECT_EQ(acsys::LoadFixes(&arrays_), 0);
  const void* pointers[] = {arrays_.airportLat, arrays_.navaidLat, arrays_.navaidKind, arrays_.waypointIdent};
  for (const void* p : pointers) EXPECT_EQ(p, nullptr);
}

// Lines longer than a 100-character buffer used to count as several lines and
// shift every later entry by one.
TEST_F(NavArraysTest, LongLinesAreOneEntryEach) {
  const std::string longName(130, 'X');
  Write("wpNavFIX.txt", "; fixes\n" + longName + "\n" +
                            "FIRST                   FIRST 45.100000-122.100000\n"
                            "SECOND                  SECND 45.200000-122.200000" + std::string(90, ' ') + "\n");
  ASSERT_EQ(acsys::LoadFixes(&arrays_), 3);
  EXPECT_EQ(FixIdent(1), "FIRST");
  EXPECT_FLOAT_EQ(arrays_.waypointLat[1], 45.1f);
  EXPECT_EQ(FixIdent(2), "SECND");
  EXPECT_FLOAT_EQ(arrays_.waypointLon[2], -122.2f);
}

// A number read to its end ran into the next column.
TEST_F(NavArraysTest, NumbersStopAtTheirColumn) {
  // Latitude column "     45.50" directly followed by a longitude without a blank.
  Write("wpNavFIX.txt", std::string("JOINED").append(18, ' ') + "JOIND" + "     45.50" + "1234.000000\n");
  ASSERT_EQ(acsys::LoadFixes(&arrays_), 1);
  EXPECT_FLOAT_EQ(arrays_.waypointLat[0], 45.50f);
  EXPECT_FLOAT_EQ(arrays_.waypointLon[0], 1234.0f);
}

// In airports.dat a CR LF counts as two characters of the line, in the other
// files a line end counts one; a CR never becomes part of an ident.
TEST_F(NavArraysTest, ShortLinesLeaveTheirEntryEmptyByEachFilesRule) {
  // 23 characters: with CR LF 25 (an entry), with LF 24 (empty).
  Write("airports.dat", "KAAA 45.500000-122.5000\r\nKBBB 46.500000-122.5000\nKCC\r\n");
  ASSERT_EQ(acsys::LoadAirports(&arrays_), 3);
  EXPECT_STREQ(arrays_.airportIdent, "KAAA");
  EXPECT_FLOAT_EQ(arrays_.airportLat[0], 45.5f);
  EXPECT_STREQ(arrays_.airportIdent + AIRPORT_IDENT_STRIDE, "");
  EXPECT_EQ(arrays_.airportLat[1], 0.0f);
  EXPECT_STREQ(arrays_.airportIdent + 2 * AIRPORT_IDENT_STRIDE, "");

  // 49 characters with a CR LF still count 50 (an entry) in the navaid file; 48 do not.
  const std::string full = NavaidLine("DDD", "VORD", "47.000000", "-122.000000", "113.00", 'H');
  Write("wpNavAID.txt", full.substr(0, 49) + "\r\n" + full.substr(0, 48) + "\r\n" + "; not a comment\r\n");
  ASSERT_EQ(acsys::LoadNavaids(&arrays_), 3);
  EXPECT_EQ(NavaidIdent(0), "DDD  ");
  EXPECT_EQ(arrays_.navaidKind[0], NAVAID_KIND_VOR_DME);
  EXPECT_FLOAT_EQ(arrays_.navaidLat[0], 47.0f);
  EXPECT_EQ(NavaidIdent(1), "");
  EXPECT_EQ(arrays_.navaidKind[1], 0);

  Write("wpNavFIX.txt", "SHORT                   SH\r\n");
  ASSERT_EQ(acsys::LoadFixes(&arrays_), 1);
  EXPECT_EQ(FixIdent(0), "SH");
}

TEST_F(NavArraysTest, FreeingClearsEveryPointerAndCount) {
  Write("airports.dat", "KAAA 45.500000-122.500000\n");
  ASSERT_EQ(acsys::LoadAirports(&arrays_), 1);
  acsys::FreeNavDatabaseArrays(&arrays_);
  EXPECT_EQ(arrays_.airportLat, nullptr);
  EXPECT_EQ(arrays_.airportIdent, nullptr);
  EXPECT_EQ(arrays_.airportCount, 0);
}

}  // namespace
