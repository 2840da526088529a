// Images of the older state file layouts become today's records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/old_layout_codec.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"

namespace {

// A short leg is the first 208 bytes of today's leg image, so the test makes one by cutting a full
// image. Fields beyond the cut must get their "none" values where 0 would mean something, and 0
// elsewhere.
TEST(OldLayouts, ShortLegKeepsItsFirstBytesAndGetsEmptyWinds) {
  RouteLeg leg{};
  std::strncpy(leg.name, "OLDLEG", sizeof leg.name);
  leg.lat = 10.5;
  leg.legNumber = 4;
  leg.isHold = 1;
  auto full = EncodeRouteLeg(leg);
  std::vector<uint8_t> stored(full.begin(), full.begin() + OLD_ROUTE_LEG_BYTES);

  RouteLeg decoded{};
  ASSERT_TRUE(DecodeOldRouteLeg(stored, decoded));
  EXPECT_STREQ(decoded.name, "OLDLEG");
  EXPECT_DOUBLE_EQ(decoded.lat, 10.5);
  EXPECT_EQ(decoded.legNumber, 4);
  EXPECT_EQ(decoded.isHold, 1);
  EXPECT_EQ(decoded.windCount, 0);
  EXPECT_EQ(decoded.enteredWindCount, 0);
  for (const LegWind& w : decoded.winds) EXPECT_EQ(w.speed, WIND_SPEED_NONE);
  EXPECT_EQ(decoded.temperatureAltitude, TEMPERATURE_NONE);
  EXPECT_EQ(decoded.procLegType, 0);
  EXPECT_EQ(decoded.next, nullptr);
}

// The old record held a 208-byte from leg at 312, which ended at 520; today's has 448 bytes and
// ends at 760. The 32 bytes behind it therefore have to move up by 240 when read, or fromMarkLat
// and approachName would come out of the leg's bytes.
TEST(OldLayouts, ShortRouteMovesItsTailBehindTheFullFromLeg) {
  RouteRecord route{};
  std::strncpy(route.origin, "EGLL", sizeof route.origin);
  route.legCount = 2;
  route.fromLat = 51.5;
  std::strncpy(route.fromLeg.name, "FROM", sizeof route.fromLeg.name);
  route.fromMarkLat = 1.5;
  route.fromMarkLon = 2.5;
  std::strncpy(route.approachName, "ILS27L", sizeof route.approachName);
  auto full = EncodeRouteRecord(route);
  // The old image: today's bytes up to 520, then the 32 bytes that today start at 760.
  std::vector<uint8_t> stored(full.begin(), full.begin() + 520);
  stored.insert(stored.end(), full.begin() + 760, full.end());
  ASSERT_EQ(stored.size(), OLD_ROUTE_RECORD_BYTES);

  RouteRecord decoded{};
  ASSERT_TRUE(DecodeOldRouteRecord(stored, decoded));
  EXPECT_STREQ(decoded.origin, "EGLL");
  EXPECT_EQ(decoded.legCount, 2);
  EXPECT_DOUBLE_EQ(decoded.fromLat, 51.5);
  EXPECT_STREQ(decoded.fromLeg.name, "FROM");
  EXPECT_DOUBLE_EQ(decoded.fromMarkLat, 1.5);
  EXPECT_DOUBLE_EQ(decoded.fromMarkLon, 2.5);
  EXPECT_STREQ(decoded.approachName, "ILS27L");
}

TEST(OldLayouts, ShortStatusRecordZeroesTheRest) {
  std::vector<uint8_t> stored(OLD_FMC_STATE_RECORD_BYTES, 0);
  // The low byte comes first, so this one byte makes the 4-byte value 2.
  stored[116] = 2;  // activeRouteState
  FmcStateRecord rec{};
  // Set beforehand to show that decoding overwrites fields the short record lacks, instead of
  // keeping what the caller had.
  rec.windLegNumber = 9;
  ASSERT_TRUE(DecodeOldFmcStateRecord(stored, rec));
  EXPECT_EQ(rec.activeRouteState, 2);
  EXPECT_EQ(rec.windLegNumber, 0);
}

TEST(OldLayouts, TruncatedImagesAreRefused) {
  std::vector<uint8_t> bytes(1000, 0);
  RouteLeg leg{};
  RouteRecord route{};
  FmcStateRecord state{};
  // One byte short of each size is the closest case that must fail; the 1000-byte buffer is longer
  // than all three records.
  EXPECT_FALSE(DecodeOldRouteLeg(std::span(bytes).first(OLD_ROUTE_LEG_BYTES - 1), leg));
  EXPECT_FALSE(DecodeOldRouteRecord(std::span(bytes).first(OLD_ROUTE_RECORD_BYTES - 1), route));
  EXPECT_FALSE(DecodeOldFmcStateRecord(std::span(bytes).first(OLD_FMC_STATE_RECORD_BYTES - 1), state));
}

}  // namespace
