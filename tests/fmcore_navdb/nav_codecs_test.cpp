/*
 * Tests how fixed-width text lines become runway, navaid and fix records and back. Fields are
 * found by column alone, since neighbouring values may touch. The tests cover full lines, lines
 * cut short, values that do not fit and, for each of the three codecs, writing a record out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fmcore/nav/navdb/airport_runway_codec.h"
#include "fmcore/nav/navdb/nav_fix_codec.h"
#include "fmcore/nav/navdb/navaid_codec.h"

namespace {

template <class Record, class Parse>
Record ParseInto(Record r, const std::string& line, Parse parse) {
  parse(line.data(), line.size(), &r);
  return r;
}

// The widths are name 24, ICAO 4, runway 3, length 5, heading 3, latitude 10, longitude 11, ILS
// frequency 6, ILS course 3 and elevation 5, 74 characters in all. The tests below cut and replace
// text by these positions.
const std::string kSeaLine =
    "SEATTLE-TACOMA INTL     KSEA16L11901160 47.463800-122.307900110.30160  433";

TEST(AirportRunwayCodec, ReadsEveryColumn) {
  AirportRunwayRecord r{};
  ParseAirportRunwayLine(kSeaLine.data(), kSeaLine.size(), &r);
  EXPECT_STREQ(r.name, "SEATTLE-TACOMA INTL     ");  // trailing blanks kept
  EXPECT_STREQ(r.icao, "KSEA");
  EXPECT_STREQ(r.runway, "16L");
  EXPECT_EQ(r.runwayLength, 11901);
  EXPECT_EQ(r.runwayHeading, 160);
  EXPECT_DOUBLE_EQ(r.lat, 47.4638);
  EXPECT_DOUBLE_EQ(r.lon, -122.3079);
  EXPECT_FLOAT_EQ(r.ilsFrequency, 110.30f);
  EXPECT_EQ(r.ilsCourse, 160);
  EXPECT_EQ(r.elevation, 433);
}

// Numbers must come back with the same width, padding and decimals, or the next fields would
// shift.
TEST(AirportRunwayCodec, FormatWritesTheLineItReads) {
  AirportRunwayRecord r{};
  ParseAirportRunwayLine(kSeaLine.data(), kSeaLine.size(), &r);
  char out[128];
  int n = FormatAirportRunwayLine(r, out, sizeof out);
  EXPECT_EQ(std::string(out, n), kSeaLine);
}

// Only a blank in the third column is dropped: "09 " becomes "09", but "9  " keeps its second
// character and becomes "9 ".
TEST(AirportRunwayCodec, TwoCharacterDesignatorLosesItsBlank) {
  struct {
    const char* designator;
    const char* stored;
  } cases[] = {{"09 ", "09"}, {"04L", "04L"}, {"9  ", "9 "}};
  for (const auto& c : cases) {
    std::string line = kSeaLine;
    line.replace(28, 3, c.designator);
    AirportRunwayRecord r{};
    ParseAirportRunwayLine(line.data(), line.size(), &r);
    EXPECT_STREQ(r.runway, c.stored) << c.designator;
  }
}

// The same record is parsed into again and again, so a field past the end of the line must be
// cleared. A field cut in the middle keeps what is there: 45 characters leave " 47.46" of the
// latitude, and 73 drop the last digit of 433, which gives 43.
TEST(AirportRunwayCodec, ShortLineReadsEmptyFieldsNotStaleOnes) {
  AirportRunwayRecord r{};
  ParseAirportRunwayLine(kSeaLine.data(), kSeaLine.size(), &r);
  struct {
    size_t length;
    const char* icao;
    int16_t runwayLength;
    double lat;
    int32_t elevation;
  } cases[] = {{0, "", 0, 0, 0}, {26, "KS", 0, 0, 0}, {45, "KSEA", 11901, 47.46, 0}, {73, "KSEA", 11901, 47.4638, 43}};
  for (const auto& c : cases) {
    std::string line = kSeaLine.substr(0, c.length);
    ParseAirportRunwayLine(line.data(), line.size(), &r);  // over the full record
    EXPECT_STREQ(r.icao, c.icao) << c.length;
    EXPECT_EQ(r.runwayLength, c.runwayLength) << c.length;
    EXPECT_DOUBLE_EQ(r.lat, c.lat) << c.length;
    EXPECT_EQ(r.elevation, c.elevation) << c.length;
  }
}

// A length above the int16 range is held at INT16_MAX, while a value that is not finite or not a
// number reads as 0.
TEST(AirportRunwayCodec, NumbersOutsideTheFieldRangesStayBounded) {
  std::string line = kSeaLine;
  // Each replacement is as long as the field it covers, so the columns behind it stay in place.
  line.replace(31, 5, "99999");  // longer than int16 can hold
  line.replace(39, 10, "   nan    ");
  line.replace(49, 11, "  1e99999  ");
  line.replace(69, 5, "-abcd");
  AirportRunwayRecord r{};
  ParseAirportRunwayLine(line.data(), line.size(), &r);
  EXPECT_EQ(r.runwayLength, INT16_MAX);
  EXPECT_EQ(r.lat, 0.0);
  EXPECT_EQ(r.lon, 0.0);
  EXPECT_EQ(r.elevation, 0);
}

// A name of 24 characters leaves no blank before the ICAO code, so the column count alone must
// separate them.
TEST(AirportRunwayCodec, NameFillingAllColumnsIsCutBeforeTheIcao) {
  std::string line = "SNOHOMISH CO PAINE FIELDKPAE16R 9010158 47.928400-122.283400109.30158  606";
  AirportRunwayRecord r{};
  ParseAirportRunwayLine(line.data(), line.size(), &r);
  EXPECT_STREQ(r.name, "SNOHOMISH CO PAINE FIELD");
  EXPECT_STREQ(r.icao, "KPAE");
}

const std::string kNdbLine = "SYNTHETIC OLYMPIA LF NDBOL   NDB  46.900000-122.9500001700.0L";

// A frequency such as 1700.0 fills its six columns and follows the longitude without a gap. Unlike
// the runway designator, the ident and type keep their trailing blanks.
TEST(NavaidCodec, ReadsEveryColumnOfAFourDigitNdb) {
  NavaidRecord r{};
  ParseNavaidLine(kNdbLine.data(), kNdbLine.size(), &r);
  EXPECT_STREQ(r.name, "SYNTHETIC OLYMPIA LF NDB");
  EXPECT_STREQ(r.ident, "OL   ");
  EXPECT_STREQ(r.type, "NDB ");
  EXPECT_DOUBLE_EQ(r.lat, 46.9);
  EXPECT_DOUBLE_EQ(r.lon, -122.95);
  EXPECT_FLOAT_EQ(r.frequency, 1700.0f);
  EXPECT_EQ(r.navClass, 'L');
  char out[128];
  // The formatter fills the buffer while the arguments are evaluated, before the string is built
  // from it.
  EXPECT_EQ(std::string(out, FormatNavaidLine(r, out, sizeof out)), kNdbLine);
}

// Parsing must leave next and prev alone, so a record already in a list can be filled. The cut at
// 31 characters falls inside the type, which starts at column 29, so only ND remains.
TEST(NavaidCodec, KeepsLinksAndClearsFieldsPastAShortLine) {
  NavaidRecord a{}, b{};
  NavaidRecord r{};
  r.next = &a;
  r.prev = &b;
  ParseNavaidLine(kNdbLine.data(), kNdbLine.size(), &r);
  ParseNavaidLine(kNdbLine.data(), 31, &r);
  EXPECT_STREQ(r.ident, "OL   ");
  EXPECT_STREQ(r.type, "ND");
  EXPECT_EQ(r.lat, 0.0);
  EXPECT_EQ(r.frequency, 0.0f);
  EXPECT_EQ(r.navClass, '\0');
  EXPECT_EQ(r.next, &a);
  EXPECT_EQ(r.prev, &b);
}

// Name 24, ident 5, latitude 10 and longitude 11 make a line of 50 characters, which must survive
// the round trip.
TEST(NavFixCodec, TwentyFourCharacterNameEndsBeforeTheIdent) {
  const std::string line = "TWENTY FOUR CHARACTER NMLNG24 48.100000-122.500000";
  NavFixRecord r{};
  ParseNavFixLine(line.data(), line.size(), &r);
  EXPECT_STREQ(r.name, "TWENTY FOUR CHARACTER NM");
  EXPECT_STREQ(r.ident, "LNG24");
  EXPECT_DOUBLE_EQ(r.lat, 48.1);
  EXPECT_DOUBLE_EQ(r.lon, -122.5);
  char out[128];
  EXPECT_EQ(std::string(out, FormatNavFixLine(r, out, sizeof out)), line);
}

// With eight bytes, seven characters and the terminator fit. The result is the length actually
// written, not that of the full line.
TEST(NavFixCodec, FormatCutsToTheBuffer) {
  NavFixRecord r{};
  std::strcpy(r.ident, "ABCDE");
  char out[8];
  EXPECT_EQ(FormatNavFixLine(r, out, sizeof out), 7);
  EXPECT_EQ(out[7], '\0');
}

}  // namespace
