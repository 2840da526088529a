// The status record image: fields on both sides of the two pointers at their
// stored offsets, pointers written as 0 and read back null.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_codec.h"
#include "common/fmc/fmc_state_enums.h"
#include "tests/support/bytes.h"

namespace {

using avtest::F32At;
using avtest::F64At;
using avtest::U16At;
using avtest::U32At;

// Sets fields before, between and after the two pointers, so a field shifted by the size of a
// pointer in memory shows up at a wrong offset. The record starts zeroed, and the callers pass
// real addresses, so an address that leaked into the image would be seen.
FmcStateRecord SampleState(NavRadioRecord* radio, HoldPathRecord* hold) {
  FmcStateRecord s{};
  std::strncpy(s.modelName, "767-300ER", sizeof s.modelName);
  std::strncpy(s.flightNumber, "QV123", sizeof s.flightNumber);
  s.fmcLat = POSITION_NONE;
  s.activeRouteState = RTE1_MODIFIED;
  s.pendingExec = EXEC_MOD_RTE1;
  s.vnavPhase = VNAV_CRUISE;
  s.arrPage = 2;
  s.legsStep[1] = 4;
  s.progressPage = 3;
  s.navRadio = radio;
  s.perfModPending = 1;
  std::strncpy(s.approachTransition, "CARRO", sizeof s.approachTransition);
  s.lastPosLat = 47.5;
  s.holdShown = 2;
  s.holdPath = hold;
  s.altitudeRounded = 35000;
  s.irsBias[5] = 0.25f;
  s.engineRan[0] = 1;
  s.engineRan[1] = 1;
  return s;
}

TEST(FmcStateImage, FieldsAtStoredOffsetsAndPointersZero) {
  NavRadioRecord radio{};
  HoldPathRecord hold{};
  auto image = EncodeFmcStateRecord(SampleState(&radio, &hold));

  // Ten bytes compare the nine characters and their terminator.
  EXPECT_EQ(std::memcmp(image.data(), "767-300ER", 10), 0);
  // POSITION_NONE is stored as the plain number 200.0, not as a separate flag.
  EXPECT_DOUBLE_EQ(F64At(image, 32), 200.0);
  EXPECT_EQ(U32At(image, 116), 3u);
  EXPECT_EQ(std::memcmp(image.data() + 132, "QV123", 6), 0);
  EXPECT_EQ(U32At(image, 156), 3u);
  EXPECT_EQ(U32At(image, 160), 2u);
  EXPECT_EQ(image[174], 2);
  EXPECT_EQ(image[175], 0);
  EXPECT_EQ(U32At(image, 204), 4u);
  EXPECT_EQ(U32At(image, 424), 3u);
  // A pointer takes a 4-byte word in the image whatever its size in memory, so the next field,
  // perfModPending, stands at 432.
  EXPECT_EQ(U32At(image, 428), 0u) << "navRadio";
  EXPECT_EQ(U32At(image, 432), 1u);
  EXPECT_EQ(std::memcmp(image.data() + 474, "CARRO", 6), 0);
  EXPECT_DOUBLE_EQ(F64At(image, 504), 47.5);
  EXPECT_EQ(U32At(image, 584), 2u);
  EXPECT_EQ(U32At(image, 600), 0u) << "holdPath";
  EXPECT_EQ(U32At(image, 604), 35000u);
  // irsBias holds 4-byte floats from 608 on, so entry 5 is at 608 + 5 * 4 = 628.
  EXPECT_EQ(U32At(image, 628), std::bit_cast<uint32_t>(0.25f));
  EXPECT_EQ(image[636], 1);
  EXPECT_EQ(image[637], 1);
}

TEST(FmcStateImage, DecodeLeavesPointersForTheCallerToSet) {
  NavRadioRecord radio{};
  HoldPathRecord hold{};
  FmcStateRecord original = SampleState(&radio, &hold);
  auto image = EncodeFmcStateRecord(original);

  // Starting from a copy with both pointers set proves that decoding clears them, rather than
  // leaving them as they were.
  FmcStateRecord decoded = original;
  ASSERT_TRUE(DecodeFmcStateRecord(image, decoded));
  EXPECT_EQ(decoded.navRadio, nullptr);
  EXPECT_EQ(decoded.holdPath, nullptr);
  EXPECT_EQ(decoded.activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(decoded.holdShown, 2);
  // Comparing whole images also covers the fields that are not checked one by one above.
  EXPECT_EQ(EncodeFmcStateRecord(decoded), image);
}

}  // namespace
