// The FMC state file as one image: the current layout at its documented offsets,
// the older layouts read into today's records, and damaged images refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_file_codec.h"
#include "common/fmc/fuel_records_codec.h"
#include "common/fmc/ident_match_codec.h"
#include "fmcore/state/cdu_page_ids.h"
#include "tests/support/bytes.h"
#include "tests/support/state_file_writer.h"

namespace {

using avtest::F64At;
using avtest::I32At;
using avtest::TestLeg;
using avtest::U32At;

// Size of a current file whose routes have no legs: 2626 bytes up to the first route, six route
// records of 792 (4752), two FIX INFO records of 600 (1200), the FIX INFO page (4) and the work
// area (456) make 9038. Each stored leg adds 448.
constexpr size_t kEmptyFileBytes = 9038;

// Puts a recognisable value into most blocks of the file, so a block written at the wrong place is
// noticed. The legs go into each route's vector and record.legCount is left alone; the counts
// expected in the file therefore have to come from the vectors.
FmcStateFileContent SampleContent() {
  FmcStateFileContent c;
  std::strcpy(c.scratchpad, "ABC");
  c.scratchpadLength = 3;
  c.pageId = PAGE_RTE;
  c.brightnessKnob = 20;
  c.state.activeRouteState = 1;
  c.state.fmcLat = 47.5;
  c.perfAct.costIndex = 80;
  c.perfMod.cruiseAltitude = 35000;
  c.fuelInputs.weightInKg = 1;
  c.fuelBurn.lastTime = 12.5;
  std::strcpy(c.identMatches[2].ident, "SEA  ");
  c.navRadio.ilsFrequency = 111.3f;
  std::strcpy(c.xnavLegSaved.name, "XNAV");
  c.exchangeValues[1] = 4.25;
  std::strcpy(c.routes[ROUTE_RTE1].record.origin, "KSEA");
  c.routes[ROUTE_RTE1].legs = {TestLeg("SEA", 47.4, -122.3), TestLeg("OLM", 46.9, -122.9)};
  std::strcpy(c.routes[ROUTE_RTE2].record.destination, "KPDX");
  c.routes[ROUTE_RTE2].legs = {TestLeg("BTG", 45.7, -122.6)};
  std::strcpy(c.fixInfo[1].fix.name, "FIX");
  c.fixInfoPage = 2;
  c.workArea[0] = 0x11;
  // Marking the last byte of the work area lets a test see that the image reaches its very end.
  c.workArea[STATE_FILE_WORK_AREA_BYTES - 1] = 0x5A;
  return c;
}

TEST(StateFileImage, CurrentLayoutHasTheDocumentedOffsets) {
  const std::vector<uint8_t> file = EncodeFmcStateFile(SampleContent());
  // Two legs in RTE 1 and one in RTE 2: 9038 + 3 * 448 = 10382 bytes.
  ASSERT_EQ(file.size(), kEmptyFileBytes + 3 * ROUTE_LEG_BYTES);
  EXPECT_EQ(U32At(file, 0), 0xEE200029u);
  EXPECT_EQ(std::memcmp(&file[4], "ABC", 4), 0);
  EXPECT_EQ(I32At(file, 54), 3);
  EXPECT_EQ(I32At(file, 58), 8);
  EXPECT_EQ(I32At(file, 70), 20);
  // The left number in these sums is where the block starts in the file, the right one the field's
  // offset inside that record's own image.
  EXPECT_EQ(I32At(file, 74 + 116), 1);            // activeRouteState
  EXPECT_EQ(I32At(file, 906 + 32), 80);           // perfAct.costIndex
  EXPECT_EQ(I32At(file, 1266 + 36), 35000);       // perfMod.cruiseAltitude
  EXPECT_EQ(I32At(file, 1626 + 16), 1);           // FuelInputs.weightInKg
  EXPECT_DOUBLE_EQ(F64At(file, 1646 + 16), 12.5);  // FuelBurnState.lastTime
  // Each ident count record takes 40 bytes, so entry 2 starts 80 bytes into the block.
  EXPECT_EQ(std::memcmp(&file[1694 + 80], "SEA", 3), 0);
  EXPECT_EQ(std::memcmp(&file[2010], "XNAV", 5), 0);
  // The exchange values start at 2458, right behind the 448-byte leg saved at 2010; entry 1 is 8
  // bytes further.
  EXPECT_DOUBLE_EQ(F64At(file, 2466), 4.25);
  // The six leg counts stand together ahead of the routes, so a reader knows how long each route
  // is before it reaches the first one.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(I32At(file, 2602 + 4 * i), i == 0 ? 2 : i == 1 ? 1 : 0) << i;
  EXPECT_EQ(std::memcmp(&file[2626], "KSEA", 5), 0);
  EXPECT_EQ(I32At(file, 2626 + 28), 2);  // RTE 1's legCount
  EXPECT_EQ(U32At(file, 2626 + 32), 0u);  // its leg list pointer
  // A route's legs follow its own 792-byte record directly, and the next route's record comes
  // after them. RTE 2 thus starts at 2626 + 792 + 2 * 448 = 4314, a place that moves with the
  // number of legs in RTE 1.
  EXPECT_EQ(std::memcmp(&file[2626 + 792], "SEA", 4), 0);
  EXPECT_EQ(std::memcmp(&file[2626 + 792 + 448], "OLM", 4), 0);
  EXPECT_EQ(std::memcmp(&file[2626 + 792 + 2 * 448 + 5], "KPDX", 5), 0);
  // What follows the routes has no fixed offset and is found from the end of the file; with three
  // legs this is 10382 - 1660 = 8722.
  const size_t fixInfoAt = file.size() - 456 - 4 - 1200;
  EXPECT_EQ(std::memcmp(&file[fixInfoAt + 600], "FIX", 4), 0);
  EXPECT_EQ(I32At(file, file.size() - 460), 2);
  EXPECT_EQ(file[file.size() - 456], 0x11);
  EXPECT_EQ(file.back(), 0x5A);
}

TEST(StateFileImage, ReadsBackWhatItWroteByteForByte) {
  const std::vector<uint8_t> file = EncodeFmcStateFile(SampleContent());
  FmcStateFileContent read;
  ASSERT_EQ(DecodeFmcStateFile(file, read), StateFileRead::kRead);
  EXPECT_EQ(read.version, FMC_FILE_VERSION);
  EXPECT_STREQ(read.scratchpad, "ABC");
  EXPECT_EQ(read.pageId, PAGE_RTE);
  EXPECT_EQ(read.perfAct.costIndex, 80);
  ASSERT_EQ(read.routes[ROUTE_RTE1].legs.size(), 2u);
  EXPECT_STREQ(read.routes[ROUTE_RTE1].legs[1].name, "OLM");
  // The sample left this count unset; after reading it agrees with the vector, while the record's
  // leg pointer stays null because the vector holds the legs.
  EXPECT_EQ(read.routes[ROUTE_RTE1].record.legCount, 2);
  EXPECT_EQ(read.routes[ROUTE_RTE1].record.legs, nullptr);
  EXPECT_STREQ(read.routes[ROUTE_RTE2].record.destination, "KPDX");
  EXPECT_EQ(read.fixInfoPage, 2);
  // Encoding the result again compares every stored byte, including blocks with no check of their
  // own here.
  EXPECT_EQ(EncodeFmcStateFile(read), file);
}

TEST(StateFileImage, BytesAfterTheEndAreIgnored) {
  std::vector<uint8_t> file = EncodeFmcStateFile(SampleContent());
  // The extra bytes differ from the 0x5A that ends the work area, so a reader that measured from
  // the end of the buffer would return the wrong byte.
  file.insert(file.end(), 100, 0xEE);
  FmcStateFileContent read;
  ASSERT_EQ(DecodeFmcStateFile(file, read), StateFileRead::kRead);
  EXPECT_EQ(read.workArea[STATE_FILE_WORK_AREA_BYTES - 1], 0x5A);
}

TEST(StateFileImage, LegsBeyondTwoHundredAreReadAndDropped) {
  avtest::TestStateFile f;
  // Stores three legs more than a route may hold. Those three still take 3 * 448 = 1344 bytes in
  // the file, which the reader has to step over before the next route.
  for (int i = 0; i < MAX_ROUTE_LEGS + 3; ++i) f.legs[ROUTE_RTE1].push_back(TestLeg(i < 200 ? "KEPT" : "DROP", 1, 2));
  std::strcpy(f.routes[ROUTE_RTE2].origin, "KBFI");
  f.legs[ROUTE_RTE2].push_back(TestLeg("NEXT", 3, 4));
  FmcStateFileContent read;
  ASSERT_EQ(DecodeFmcStateFile(avtest::WriteTestStateFile(f), read), StateFileRead::kRead);
  ASSERT_EQ(read.routes[ROUTE_RTE1].legs.size(), static_cast<size_t>(MAX_ROUTE_LEGS));
  EXPECT_STREQ(read.routes[ROUTE_RTE1].legs.back().name, "KEPT");
  // The route after it is read from its own place.
  EXPECT_STREQ(read.routes[ROUTE_RTE2].record.origin, "KBFI");
  ASSERT_EQ(read.routes[ROUTE_RTE2].legs.size(), 1u);
  EXPECT_STREQ(read.routes[ROUTE_RTE2].legs[0].name, "NEXT");
}

// Older layouts, written block by block as their table gives them.
struct OldLayoutCase {
  uint32_t version;
  // When false, the file must be reported as too old and the content left untouched.
  bool read;
  // The shorter record ends behind irsBias, whose entry 5 occupies bytes 628 to 631.
  bool fullStateRecord;  // 832 bytes, else 632
  bool fullLegs;         // 448-byte legs and 792-byte routes
  bool fixInfo;
  bool workArea;
  bool biasRatio;  // irsBias stored as a ratio to the position
};

class OldLayouts : public ::testing::TestWithParam<OldLayoutCase> {};

// Gives the file writer the same values for each version, then uses the flags to tell which of
// them come back and which are replaced by defaults. A new layout needs a row in the table, and a
// new flag if it carries something different.
TEST_P(OldLayouts, BecomeTodaysRecords) {
  const OldLayoutCase& k = GetParam();
  avtest::TestStateFile f;
  f.version = k.version;
  f.pageId = PAGE_LEGS;
  f.state.fmcLat = 40.0;
  f.state.irsBias[0] = 2.0f;  // a ratio in the older files: 40 / 2 - 40
  f.state.windLegNumber = 7;  // beyond the 632-byte record
  std::strcpy(f.routes[ROUTE_RTE1].approachName, "ILS10R");  // moved in the 552-byte record
  f.routes[ROUTE_RTE1].fromMarkLat = 1.5;
  RouteLeg leg = TestLeg("OLM", 46.9, -122.9);
  leg.windCount = 3;  // beyond the 208-byte leg
  leg.procLegType = 4;
  f.legs[ROUTE_RTE1] = {leg, TestLeg("BTG", 45.7, -122.6)};
  std::strcpy(f.fixInfo[0].fix.name, "FIXA");
  f.fixInfoPage = 2;
  f.workAreaFirst = 0x77;

  FmcStateFileContent read;
  // A page number no file here holds: if it survives, the refused read did not touch the content.
  read.pageId = -123;
  const StateFileRead result = DecodeFmcStateFile(avtest::WriteTestStateFile(f), read);
  if (!k.read) {
    EXPECT_EQ(result, StateFileRead::kTooOld);
    EXPECT_EQ(read.pageId, -123);
    return;
  }
  ASSERT_EQ(result, StateFileRead::kRead);
  EXPECT_EQ(read.version, k.version);
  EXPECT_EQ(read.pageId, PAGE_LEGS);
  EXPECT_EQ(read.state.windLegNumber, k.fullStateRecord ? 7 : 0);
  const auto& rte1 = read.routes[ROUTE_RTE1];
  EXPECT_STREQ(rte1.record.approachName, "ILS10R");
  EXPECT_DOUBLE_EQ(rte1.record.fromMarkLat, 1.5);
  ASSERT_EQ(rte1.legs.size(), 2u);
  EXPECT_STREQ(rte1.legs[0].name, "OLM");
  EXPECT_DOUBLE_EQ(rte1.legs[1].lat, 45.7);
  if (k.fullLegs) {
    EXPECT_EQ(rte1.legs[0].windCount, 3);
    EXPECT_EQ(rte1.legs[0].procLegType, 4);
  } else {
    EXPECT_EQ(rte1.legs[0].windCount, 0);
    // Winds missing from a short leg are marked as not entered, since a speed of 0 would read as a
    // real, calm wind.
    EXPECT_EQ(rte1.legs[0].winds[3].speed, WIND_SPEED_NONE);
    EXPECT_EQ(rte1.legs[0].temperatureAltitude, TEMPERATURE_NONE);
    EXPECT_EQ(rte1.legs[0].procLegType, 0);
  }
  EXPECT_STREQ(read.fixInfo[0].fix.name, k.fixInfo ? "FIXA" : "");
  // Without stored FIX INFO records the page falls back to 1, not 0.
  EXPECT_EQ(read.fixInfoPage, k.fixInfo ? 2 : 1);
  EXPECT_EQ(read.workArea[0], k.workArea ? 0x77 : 0);
  // The ratio 2 at latitude 40 becomes 40 / 2 - 40 = -20, while files with the bias stored
  // directly keep 2. The layout without FIX INFO is expected to give 0, even though irsBias lies
  // inside its 632-byte record.
  const float bias = !k.fixInfo ? 0.0f : k.biasRatio ? -20.0f : 2.0f;
  EXPECT_FLOAT_EQ(read.state.irsBias[0], bias);
  // The stored value here is 0; taken as a ratio it must give no bias instead of being divided by.
  EXPECT_FLOAT_EQ(read.state.irsBias[1], 0.0f);
}

// Layouts and what each carries; 0xEE200022 carries the FIX INFO records, as the
// layout table and the reading steps have it.
INSTANTIATE_TEST_SUITE_P(Versions, OldLayouts,
                         ::testing::Values(OldLayoutCase{0xEE200020u, false, false, false, false, false, false},
                                           OldLayoutCase{0x00000000u, false, false, false, false, false, false},
                                           OldLayoutCase{0xEE200021u, true, false, false, false, false, true},
                                           OldLayoutCase{0xEE200022u, true, false, false, true, false, true},
                                           OldLayoutCase{0xEE200023u, true, true, false, true, false, true},
                                           OldLayoutCase{0xEE200024u, true, true, true, true, false, true},
                                           OldLayoutCase{0xEE200028u, true, true, true, true, true, true},
                                           OldLayoutCase{0xEE200029u, true, true, true, true, true, false},
                                           OldLayoutCase{0xEE20002Au, true, true, true, true, true, false}));

// Fault pinned: a damaged file was read as far as it went, half-loading the FMC.
// Damaged images are refused whole: nothing of the content changes.
struct DamageCase {
  const char* label;
  // Cuts the finished file to this length, to end it inside a chosen block.
  size_t keptBytes;  // 0: the whole file
  // Only the count changes; the three stored legs stay, so the count and the file's size no longer
  // agree. As 0 means no change, a count of 0 cannot be tried with this field.
  int32_t rte1Count;  // written in place of RTE 1's leg count; 0: as many as stored
};

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

// The reader has to check the leg counts and the total size before it fills in anything, because
// even a file that lacks only its last byte must leave the content unchanged.
TEST_P(DamagedFiles, AreRefusedBeforeAnythingIsRead) {
  const DamageCase& k = GetParam();
  avtest::TestStateFile f;
  f.pageId = PAGE_RTE;
  f.legs[ROUTE_RTE1] = {TestLeg("SEA", 1, 2), TestLeg("OLM", 3, 4), TestLeg("BTG", 5, 6)};
  if (k.rte1Count != 0) f.countOverride[ROUTE_RTE1] = k.rte1Count;
  std::vector<uint8_t> file = avtest::WriteTestStateFile(f);
  ASSERT_EQ(file.size(), kEmptyFileBytes + 3 * ROUTE_LEG_BYTES);
  if (k.keptBytes != 0) file.resize(k.keptBytes);

  FmcStateFileContent read;
  read.pageId = -123;
  EXPECT_EQ(DecodeFmcStateFile(file, read), StateFileRead::kDamaged);
  EXPECT_EQ(read.pageId, -123);
  EXPECT_TRUE(read.routes[ROUTE_RTE1].legs.empty());
}

// The cuts fall inside the named blocks of a 10382-byte file: 2610 is among the leg counts (2602
// to 2625), and 2626 + 792 + 600 = 4018 is inside the second leg, which starts at 3866. A count of
// 4 with three legs stored asks for 448 bytes more than the file has.
INSTANTIATE_TEST_SUITE_P(Cuts, DamagedFiles,
                         ::testing::Values(DamageCase{"Version", 3, 0}, DamageCase{"Header", 40, 0},
                                           DamageCase{"StatusRecord", 500, 0}, DamageCase{"LegCounts", 2610, 0},
                                           DamageCase{"RouteRecord", 3000, 0}, DamageCase{"Leg", 2626 + 792 + 600, 0},
                                           DamageCase{"FixInfo", 10382 - 456 - 100, 0},
                                           DamageCase{"WorkArea", 10382 - 1, 0}, DamageCase{"MinusOne", 0, -1},
                                           DamageCase{"Million", 0, 1000000}, DamageCase{"OneMore", 0, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SmallStateRecords, FuelAndIdentCountsAtTheirStoredOffsets) {
  FuelInputs inputs{{1.0f, 2.0f, 3.0f}, 6.7f, 1};
  const auto inputImage = EncodeFuelInputs(inputs);
  // The floats take 4 bytes each, so the third is at 8 and the weight unit flag follows the fourth
  // at 16.
  EXPECT_FLOAT_EQ(avtest::F32At(inputImage, 8), 3.0f);
  EXPECT_EQ(I32At(inputImage, 16), 1);
  FuelBurnState burn{};
  burn.engineRunning[1] = 1;
  burn.fuelUsed[1] = 2.5;
  const auto burnImage = EncodeFuelBurnState(burn);
  // The two arrays start at 24 (4-byte entries) and 32 (8-byte entries), so entry 1 is at 28 and
  // 40.
  EXPECT_EQ(I32At(burnImage, 28), 1);
  EXPECT_DOUBLE_EQ(F64At(burnImage, 40), 2.5);
  IdentMatchCounts counts{};
  std::strcpy(counts.ident, "OLM  ");
  counts.navaidCounts[NAVAID_TYPE_COUNT - 1] = 2;
  counts.fixCount = 5;
  const auto countImage = EncodeIdentMatchCounts(counts);
  // The counts are 16-bit; the last navaid type's count is directly followed by the fix count,
  // which ends the 40-byte record.
  EXPECT_EQ(avtest::I16At(countImage, 36), 2);
  EXPECT_EQ(avtest::I16At(countImage, 38), 5);

  FuelBurnState burnRead{};
  ASSERT_TRUE(DecodeFuelBurnState(burnImage, burnRead));
  EXPECT_DOUBLE_EQ(burnRead.fuelUsed[1], 2.5);
  IdentMatchCounts countsRead{};
  ASSERT_TRUE(DecodeIdentMatchCounts(countImage, countsRead));
  EXPECT_STREQ(countsRead.ident, "OLM  ");
  EXPECT_EQ(countsRead.fixCount, 5);
}

}  // namespace
