/*
 * Formats positions into separate degree and minute texts and compares them with a table. A second
 * test surrounds the fields with marker bytes to show that an out-of-range value stays inside
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmcore/route/entry_parsing/position_text.h"

namespace {

TEST(PositionText, LatitudeAndLongitudeTexts) {
  struct {
    double lat, lon;
    const char *latDeg, *latMin, *lonDeg, *lonMin;
  } cases[] = {
      {47.5, -122.305, "N47\xB0", "30.0", "W122\xB0", "18.3"},
      {-33.9461, 151.1772, "S33\xB0", "56.8", "E151\xB0", "10.6"},
      {0.0, 0.0, "N00\xB0", "00.0", "E000\xB0", "00.0"},
      {47.9993333, -0.0001, "N47\xB0", "60.0", "W000\xB0", "00.0"},  // 59.96 minutes: no carry
  };
  for (const auto& c : cases) {
    // The degree fields just fit their text and terminator: 4 + 1 bytes for latitude and 5 + 1 for
    // longitude, which has one digit more.
    char latDeg[5], latMin[5], lonDeg[6], lonMin[6];
    FormatLatitude(latDeg, latMin, c.lat);
    FormatLongitude(lonDeg, lonMin, c.lon);
    EXPECT_STREQ(latDeg, c.latDeg) << c.lat;
    EXPECT_STREQ(latMin, c.latMin) << c.lat;
    EXPECT_STREQ(lonDeg, c.lonDeg) << c.lon;
    EXPECT_STREQ(lonMin, c.lonMin) << c.lon;
  }
}

TEST(PositionText, NoneMarkerStaysWithinTheFields) {
  // 200.0 marks "no position"; its text is cut to the field, never written past it.
  char latDeg[5 + 4], latMin[5 + 4];
  // Each field is the first 5 bytes, and the 4 after it are guards that must still hold '#'
  // afterwards.
  std::memset(latDeg, '#', sizeof latDeg);
  std::memset(latMin, '#', sizeof latMin);
  FormatLatitude(latDeg, latMin, 200.0);
  // "N200" and the terminator fill the 5 bytes, so the degree sign is what gets cut.
  EXPECT_EQ(std::string(latDeg), "N200");
  EXPECT_EQ(latDeg[5], '#');
  EXPECT_EQ(latMin[5], '#');
}

}  // namespace
