// Route and leg images: fields at their stored offsets, links
// written as 0 and read back null, embedded records where the files expect them.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/fmc/airport_runway_codec.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"
#include "tests/support/bytes.h"

namespace {

using avtest::F32At;
using avtest::F64At;
using avtest::U16At;
using avtest::U32At;

// Builds a leg with distinct values so that a field written to the wrong offset shows up. The leg
// starts zeroed and the name copy stops one byte short of the array, so the name stays terminated
// even when the text is too long. Only winds[1] is filled: reading it back checks the spacing
// between wind entries, which winds[0] could not show.
RouteLeg SampleLeg(const char* name, int16_t number) {
  RouteLeg leg{};
  std::strncpy(leg.name, name, sizeof leg.name - 1);
  leg.lat = 47.449;
  leg.lon = -122.309;
  leg.legNumber = number;
  leg.speed = 250.0f;
  leg.altitude = 10000;
  leg.altitudeAbove = 8000;
  leg.legKind = LEG_SID;
  // The flag goes into the upper half of the word and leaves the lower half clear, which is why
  // the image test expects 0x11110000 at offset 60.
  leg.constraintFlags = NO_SPEED_CONSTRAINT << 16;
  leg.altitudeKind = ALT_WINDOW;
  std::strncpy(leg.via, "@Sd.", sizeof leg.via);
  leg.windCount = 2;
  leg.winds[1] = {35000, 80, 270, -50, 1};
  leg.temperature = TEMPERATURE_NONE;
  leg.procLegType = PROC_VECTORS;
  leg.procLat = 47.5;
  leg.procLon = -122.25;
  leg.procValue = 12.5f;
  return leg;
}

// Copies at most one byte less than each array holds into a zeroed record, so icao and runway keep
// a terminator. The bytes behind a short text stay zero, which lets the tests compare whole
// images.
AirportRunwayRecord SampleRunway(const char* icao, const char* runway, int16_t length) {
  AirportRunwayRecord r{};
  std::strncpy(r.name, "SEATTLE-TACOMA INTL", sizeof r.name - 1);
  std::memcpy(r.icao, icao, std::min(std::strlen(icao), sizeof r.icao - 1));
  std::memcpy(r.runway, runway, std::min(std::strlen(runway), sizeof r.runway - 1));
  r.runwayLength = length;
  r.runwayHeading = 163;
  r.lat = 47.4638;
  r.lon = -122.3079;
  r.ilsFrequency = 110.3f;
  r.ilsCourse = 163;
  r.elevation = 433;
  // Must be nonzero: the tests that expect 0 in the encoded link word and in the decoded record
  // would otherwise pass even if the codec copied the link through.
  r.next = 0x12345678;  // stale link word of a list node
  return r;
}

TEST(RouteLegImage, FieldsAtTheirStoredOffsets) {
  RouteLeg leg = SampleLeg("SEA", 7);
  RouteLeg neighbour{};
  // Real addresses in both links make the zeros expected at 436 and 440 meaningful, since a zeroed
  // leg would give them anyway.
  leg.next = &neighbour;
  leg.prev = &neighbour;
  auto image = EncodeRouteLeg(leg);

  // Compares eight bytes, not three, so the padding after the text is checked up to the latitude
  // at offset 8.
  EXPECT_EQ(std::memcmp(image.data(), "SEA\0\0\0\0\0", 8), 0);
  EXPECT_DOUBLE_EQ(F64At(image, 8), 47.449);
  EXPECT_DOUBLE_EQ(F64At(image, 16), -122.309);
  EXPECT_EQ(U16At(image, 36), 7);
  EXPECT_EQ(U32At(image, 48), 10000u);
  EXPECT_EQ(U32At(image, 56), static_cast<uint32_t>(LEG_SID));
  EXPECT_EQ(U32At(image, 60), 0x11110000u);
  EXPECT_EQ(U16At(image, 64), static_cast<uint16_t>(ALT_WINDOW));
  EXPECT_EQ(std::memcmp(image.data() + 76, "@Sd.", 5), 0);
  EXPECT_EQ(U32At(image, 196), 2u);
  // winds[1] starts at 204 + 20.
  EXPECT_EQ(U32At(image, 224), 35000u);
  // The second member of winds[1], four bytes after its start at 224.
  EXPECT_EQ(U32At(image, 228), 80u);
  EXPECT_EQ(U32At(image, 284), static_cast<uint32_t>(TEMPERATURE_NONE));
  EXPECT_EQ(U32At(image, 292), static_cast<uint32_t>(PROC_VECTORS));
  EXPECT_DOUBLE_EQ(F64At(image, 312), 47.5);
  EXPECT_FLOAT_EQ(F32At(image, 328), 12.5f);
  EXPECT_EQ(U32At(image, 436), 0u) << "next";
  EXPECT_EQ(U32At(image, 440), 0u) << "prev";
}

TEST(RouteLegImage, DecodedLegHasNoLinks) {
  RouteLeg leg = SampleLeg("SEA", 1);
  auto image = EncodeRouteLeg(leg);
  RouteLeg decoded{};
  // The target starts with links set, so null afterwards can only come from the decoder and not
  // from the initial state.
  decoded.next = &leg;
  decoded.prev = &leg;
  ASSERT_TRUE(DecodeRouteLeg(image, decoded));
  EXPECT_EQ(decoded.next, nullptr);
  EXPECT_EQ(decoded.prev, nullptr);
  EXPECT_STREQ(decoded.name, "SEA");
  EXPECT_EQ(decoded.winds[1].direction, 270);
  EXPECT_EQ(decoded.altitudeKind, ALT_WINDOW);
}

// A route with a live leg list is encoded. The count of 3 is kept while the pointer becomes 0, so
// an image can state legs that it does not contain, and a reader has to get them from elsewhere.
TEST(RouteRecordImage, HeaderFieldsAndZeroLegPointer) {
  RouteRecord route{};
  std::strncpy(route.origin, "KSEA", sizeof route.origin);
  std::strncpy(route.destination, "KPDX", sizeof route.destination);
  route.legCount = 3;
  RouteLeg head = SampleLeg("SEA", 1);
  route.legs = &head;
  auto image = EncodeRouteRecord(route);

  EXPECT_EQ(std::memcmp(image.data(), "KSEA\0", 5), 0);
  EXPECT_EQ(std::memcmp(image.data() + 5, "KPDX\0", 5), 0);
  // The count is in byte 28 and the three bytes up to the pointer at 32 must be zero, so the value
  // reads as 3 whether taken as one byte or as a little-endian 32-bit word.
  EXPECT_EQ(image[28], 3);
  EXPECT_EQ(image[29], 0);
  EXPECT_EQ(image[30], 0);
  EXPECT_EQ(image[31], 0);
  EXPECT_EQ(U32At(image, 32), 0u) << "legs";
}

// Covers fields on both sides of the embedded records. An error in the stored size of the leg
// pointer would shift everything from offset 36 on, so these checks catch it even where the header
// test passes.
TEST(RouteRecordImage, FieldsAfterTheLegPointerAtTheirStoredOffsets) {
  RouteRecord route{};
  std::strncpy(route.arrivalRunway, "RW10R", sizeof route.arrivalRunway);
  std::strncpy(route.starName, "OLM5", sizeof route.starName);
  route.interceptCourse = COURSE_NONE;
  route.offsetStartLat = POSITION_NONE;
  route.destElevation = 31;
  route.fromLat = POSITION_NONE;
  route.fromLon = 12.25;
  route.fromMarkLat = 45.5;
  route.fromMarkLon = -122.5;
  std::strncpy(route.approachName, "I10R", sizeof route.approachName);
  auto image = EncodeRouteRecord(route);

  EXPECT_EQ(std::memcmp(image.data() + 36, "RW10R", 6), 0);
  EXPECT_EQ(std::memcmp(image.data() + 54, "OLM5", 5), 0);
  // The "none" markers are stored as ordinary numbers, 400 for a course and 200.0 for a position.
  // Both lie outside the valid range of a course or latitude, so they cannot be mistaken for real
  // data.
  EXPECT_EQ(U32At(image, 76), 400u);
  EXPECT_DOUBLE_EQ(F64At(image, 80), 200.0);
  EXPECT_EQ(U32At(image, 128), 31u);
  EXPECT_DOUBLE_EQ(F64At(image, 296), 200.0);
  EXPECT_DOUBLE_EQ(F64At(image, 304), 12.25);
  // The FROM leg starts at 312 and this field at 760, which leaves 448 bytes for the embedded leg
  // image.
  EXPECT_DOUBLE_EQ(F64At(image, 760), 45.5);
  EXPECT_DOUBLE_EQ(F64At(image, 768), -122.5);
  EXPECT_EQ(std::memcmp(image.data() + 776, "I10R", 5), 0);
}

// Each embedded record must equal what its own encoder produces alone. The runway slots are 80
// bytes apart: 136 + 80 = 216, and 216 + 80 = 296, where fromLat is expected.
TEST(RouteRecordImage, EmbeddedRunwaysAndFromLegLandAtTheirOffsets) {
  RouteRecord route{};
  route.originRunway = SampleRunway("KSEA", "16L", 11901);
  route.destRunway = SampleRunway("KPDX", "10R", 11000);
  route.fromLeg = SampleLeg("PPOS", 1);
  RouteLeg other{};
  route.fromLeg.next = &other;
  auto image = EncodeRouteRecord(route);

  auto origin = EncodeAirportRunwayRecord(route.originRunway);
  auto dest = EncodeAirportRunwayRecord(route.destRunway);
  auto from = EncodeRouteLeg(route.fromLeg);
  EXPECT_TRUE(std::equal(origin.begin(), origin.end(), image.begin() + 136));
  EXPECT_TRUE(std::equal(dest.begin(), dest.end(), image.begin() + 216));
  EXPECT_TRUE(std::equal(from.begin(), from.end(), image.begin() + 312));
  // Spot checks inside the copies, from the record layouts.
  EXPECT_EQ(std::memcmp(image.data() + 136 + 25, "KSEA", 4), 0);
  // Written as record start plus field offset, 136 + 34 = 170. These literal checks do not depend
  // on the runway encoder, so they still fail if that encoder and the embedded copy are wrong in
  // the same way.
  EXPECT_EQ(U16At(image, 136 + 34), 11901);
  EXPECT_EQ(U32At(image, 136 + 68), 0u) << "runway link word";
  EXPECT_EQ(std::memcmp(image.data() + 216 + 30, "10R", 4), 0);
  EXPECT_EQ(std::memcmp(image.data() + 312, "PPOS", 5), 0);
  EXPECT_EQ(U32At(image, 312 + 436), 0u) << "FROM leg next";
}

// Compares images instead of structs because the links do not survive: originRunway.next goes in
// as 0x12345678 and comes back as 0. Encoding the decoded route again must give the same bytes,
// which shows that nothing stored in the image was lost on the way.
TEST(RouteRecordImage, PopulatedRouteRoundTripsToIdenticalBytes) {
  RouteRecord route{};
  std::strncpy(route.origin, "KSEA", sizeof route.origin);
  std::strncpy(route.departureRunway, "RW16L", sizeof route.departureRunway);
  std::strncpy(route.coRouteName, "SEAPDX1", sizeof route.coRouteName);
  std::strncpy(route.sidName, "SUMMA2", sizeof route.sidName);
  route.legCount = 12;
  route.offset = -5;
  route.originLat = 47.449;
  route.destLon = -122.597;
  route.originRunway = SampleRunway("KSEA", "16L", 11901);
  route.fromLeg = SampleLeg("ABC", 1);
  auto image = EncodeRouteRecord(route);

  RouteRecord decoded{};
  ASSERT_TRUE(DecodeRouteRecord(image, decoded));
  EXPECT_EQ(decoded.legs, nullptr);
  EXPECT_EQ(decoded.legCount, 12);
  EXPECT_EQ(decoded.originRunway.next, 0u);
  EXPECT_STREQ(decoded.fromLeg.name, "ABC");
  EXPECT_EQ(EncodeRouteRecord(decoded), image);
}

TEST(RouteRecordImage, DecodingRefusesEveryLengthBelowTheImage) {
  auto image = EncodeRouteRecord(RouteRecord{});
  // The lengths include nothing at all, 311, which ends one byte before the FROM leg, 760, which
  // ends just before fromMarkLat, and one byte less than a full image.
  for (size_t n : {size_t{0}, size_t{4}, size_t{311}, size_t{760}, ROUTE_RECORD_BYTES - 1}) {
    RouteRecord route{};
    // A marker value: a refused decode must leave the caller's record as it was, so the length has
    // to be checked before this field is written.
    route.legCount = 42;
    EXPECT_FALSE(DecodeRouteRecord(std::span<const uint8_t>(image.data(), n), route)) << n;
    EXPECT_EQ(route.legCount, 42) << n;
  }
}

}  // namespace
