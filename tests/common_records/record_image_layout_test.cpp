// Every stored image is the record's own bytes moved to the stored offsets: each
// case lists which runs of the in-memory record land where in the image and which
// 4-byte link words are written as 0. A record filled with a byte pattern must give
// exactly that image, decode back to the same image, and refuse short buffers.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/fmc/airport_runway_codec.h"
#include "common/fmc/approach_ref_codec.h"
#include "common/fmc/fix_info_codec.h"
#include "common/fmc/fmc_state_codec.h"
#include "common/fmc/hold_path_codec.h"
#include "common/fmc/nav_radio_codec.h"
#include "common/fmc/perf_record_codec.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"

namespace {

struct ImageRun {
  size_t stored;    // offset in the image
  size_t inRecord;  // offset in the in-memory record
  size_t length;
};

struct ImageCase {
  std::string name;
  size_t imageSize;
  std::vector<ImageRun> runs;
  std::vector<size_t> linkWords;
  // Fills a record's bytes with the pattern, encodes it; returns the record bytes
  // and the image.
  std::function<void(std::vector<uint8_t>& recordBytes, std::vector<uint8_t>& image)> encodePatterned;
  // Decodes the bytes and encodes the result again; false when decoding fails.
  std::function<bool(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& image)> roundTrip;
  // Decoding a short buffer and encoding into a short buffer both fail and leave
  // their destinations as they were.
  std::function<bool()> shortBuffersRefused;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 37 + 11); }

template <class Rec>
ImageCase MakeCase(std::string name, size_t imageSize, std::vector<ImageRun> runs,
                   std::vector<size_t> links,
                   bool (*encode)(const Rec&, std::span<uint8_t>),
                   bool (*decode)(std::span<const uint8_t>, Rec&)) {
  ImageCase c{std::move(name), imageSize, std::move(runs), std::move(links), {}, {}, {}};
  c.encodePatterned = [=](std::vector<uint8_t>& recordBytes, std::vector<uint8_t>& image) {
    Rec rec;
    recordBytes.resize(sizeof(Rec));
    for (size_t i = 0; i < sizeof(Rec); ++i) recordBytes[i] = Pattern(i);
    std::memcpy(&rec, recordBytes.data(), sizeof(Rec));
    image.assign(imageSize, 0xEE);
    ASSERT_TRUE(encode(rec, image));
  };
  c.roundTrip = [=](const std::vector<uint8_t>& bytes, std::vector<uint8_t>& image) {
    Rec rec{};
    if (!decode(bytes, rec)) return false;
    image.assign(imageSize, 0xEE);
    return encode(rec, image);
  };
  c.shortBuffersRefused = [=]() {
    Rec sentinel;
    std::memset(&sentinel, 0x3C, sizeof(Rec));
    Rec rec = sentinel;
    std::vector<uint8_t> shortBytes(imageSize - 1, 0x77);
    bool decodeRefused = !decode(shortBytes, rec) && std::memcmp(&rec, &sentinel, sizeof(Rec)) == 0;
    std::vector<uint8_t> shortOut(imageSize - 1, 0x77);
    bool encodeRefused = !encode(sentinel, shortOut) &&
                         shortOut == std::vector<uint8_t>(imageSize - 1, 0x77);
    return decodeRefused && encodeRefused;
  };
  return c;
}

// Runs of a runway record embedded at `at` in memory and `stored` in the image;
// its link words (68, 72) are added to links.
void AddRunway(std::vector<ImageRun>& runs, std::vector<size_t>& links, size_t stored, size_t at) {
  runs.push_back({stored, at, 68});
  runs.push_back({stored + 76, at + 76, 4});
  links.push_back(stored + 68);
  links.push_back(stored + 72);
}

// Runs of a route leg embedded at `at` in memory and `stored` in the image.
void AddLeg(std::vector<ImageRun>& runs, std::vector<size_t>& links, size_t stored, size_t at) {
  runs.push_back({stored, at, 436});
  runs.push_back({stored + 444, at + offsetof(RouteLeg, reserved444), 4});
  links.push_back(stored + 436);
  links.push_back(stored + 440);
}

std::vector<ImageCase> ImageCases() {
  std::vector<ImageCase> cases;

  {
    std::vector<ImageRun> runs;
    std::vector<size_t> links;
    AddRunway(runs, links, 0, 0);
    cases.push_back(MakeCase<AirportRunwayRecord>("AirportRunwayRecord", 80, runs, links,
                                                  EncodeAirportRunwayRecord, DecodeAirportRunwayRecord));
  }
  {
    std::vector<ImageRun> runs;
    std::vector<size_t> links;
    AddLeg(runs, links, 0, 0);
    cases.push_back(MakeCase<RouteLeg>("RouteLeg", 448, runs, links, EncodeRouteLeg, DecodeRouteLeg));
  }
  {
    std::vector<ImageRun> runs = {
        {0, 0, 32},
        {36, offsetof(RouteRecord, arrivalRunway), 44},
        {80, offsetof(RouteRecord, offsetStartLat), 56},
        {296, offsetof(RouteRecord, fromLat), 16},
        {760, offsetof(RouteRecord, fromMarkLat), 32},
    };
    std::vector<size_t> links = {32};
    AddRunway(runs, links, 136, offsetof(RouteRecord, originRunway));
    AddRunway(runs, links, 216, offsetof(RouteRecord, destRunway));
    AddLeg(runs, links, 312, offsetof(RouteRecord, fromLeg));
    cases.push_back(MakeCase<RouteRecord>("RouteRecord", 792, runs, links, EncodeRouteRecord,
                                          DecodeRouteRecord));
  }
  cases.push_back(MakeCase<FmcStateRecord>(
      "FmcStateRecord", 832,
      {{0, 0, 428},
       {432, offsetof(FmcStateRecord, perfModPending), 168},
       {604, offsetof(FmcStateRecord, altitudeRounded), 228}},
      {428, 600}, EncodeFmcStateRecord, DecodeFmcStateRecord));
  cases.push_back(MakeCase<PerfRecord>("PerfRecord", 360, {{0, 0, 360}}, {}, EncodePerfRecord,
                                       DecodePerfRecord));
  {
    std::vector<ImageRun> runs = {{0, 0, 24}, {104, 104, 8}};
    std::vector<size_t> links;
    AddRunway(runs, links, 24, 24);
    cases.push_back(MakeCase<ApproachRefRecord>("ApproachRefRecord", 112, runs, links,
                                                EncodeApproachRefRecord, DecodeApproachRefRecord));
  }
  cases.push_back(MakeCase<NavRadioRecord>("NavRadioRecord", 84, {{0, 0, 84}}, {},
                                           EncodeNavRadioRecord, DecodeNavRadioRecord));
  cases.push_back(MakeCase<HoldPathRecord>("HoldPathRecord", 128, {{0, 0, 128}}, {},
                                           EncodeHoldPathRecord, DecodeHoldPathRecord));
  {
    std::vector<ImageRun> runs = {{448, offsetof(FixInfoRecord, entries), 152}};
    std::vector<size_t> links;
    AddLeg(runs, links, 0, 0);
    cases.push_back(MakeCase<FixInfoRecord>("FixInfoRecord", 600, runs, links,
                                            EncodeFixInfoRecord, DecodeFixInfoRecord));
  }
  return cases;
}

class RecordImageLayout : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RecordImageLayout, RunsCoverTheImageExactlyOnce) {
  const ImageCase& c = GetParam();
  std::vector<int> cover(c.imageSize, 0);
  for (const ImageRun& r : c.runs)
    for (size_t i = 0; i < r.length; ++i) ++cover.at(r.stored + i);
  for (size_t w : c.linkWords)
    for (size_t i = 0; i < 4; ++i) ++cover.at(w + i);
  for (size_t i = 0; i < c.imageSize; ++i) EXPECT_EQ(cover[i], 1) << c.name << " byte " << i;
}

TEST_P(RecordImageLayout, ImageHoldsTheRecordBytesAtStoredOffsetsAndZeroLinks) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> recordBytes, image;
  c.encodePatterned(recordBytes, image);
  ASSERT_EQ(image.size(), c.imageSize);
  for (const ImageRun& r : c.runs) {
    for (size_t i = 0; i < r.length; ++i) {
      ASSERT_EQ(image[r.stored + i], recordBytes.at(r.inRecord + i))
          << c.name << " stored byte " << r.stored + i;
    }
  }
  for (size_t w : c.linkWords) {
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(image[w + i], 0) << c.name << " link word " << w;
  }
}

TEST_P(RecordImageLayout, DecodingAnImageAndEncodingAgainGivesTheSameBytes) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> recordBytes, image, again;
  c.encodePatterned(recordBytes, image);
  ASSERT_TRUE(c.roundTrip(image, again));
  EXPECT_EQ(again, image);

  // Longer input (a file buffer) reads only the record's own bytes.
  std::vector<uint8_t> longer = image;
  longer.resize(image.size() + 16, 0xFF);
  ASSERT_TRUE(c.roundTrip(longer, again));
  EXPECT_EQ(again, image);
}

TEST_P(RecordImageLayout, ShortBuffersAreRefusedWithoutWriting) {
  EXPECT_TRUE(GetParam().shortBuffersRefused()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(AllStoredRecords, RecordImageLayout, ::testing::ValuesIn(ImageCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
