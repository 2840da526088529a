/*
 * Checks that a navaid's four-character file code gives the type whose number is the code's index
 * in the table, and that other texts give the unknown type.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/nav_database_records.h"

namespace {

TEST(NavaidTypeCode, EachFileCodeMapsToItsType) {
  for (int32_t t = 0; t < NAVAID_TYPE_COUNT; ++t) {
    NavaidRecord rec{};
    std::memcpy(rec.type, NAVAID_TYPE_CODES[t], 4);
    EXPECT_EQ(NavaidTypeFromCode(rec.type), t) << NAVAID_TYPE_CODES[t];
  }
}

TEST(NavaidTypeCode, UnknownAndBlankCodesAreUnknown) {
  // The empty text is a single byte, so reading must stop at its terminator.
  for (const char* code : {"VOR", "    ", "", "vor ", "XYZW"}) {
    EXPECT_EQ(NavaidTypeFromCode(code), NAVAID_UNKNOWN) << '"' << code << '"';
  }
}

TEST(NavaidTypeCode, OnlyFourCharactersOfAnUnterminatedFieldCount) {
  char field[4] = {'V', 'O', 'R', 'D'};  // no terminator inside the field
  EXPECT_EQ(NavaidTypeFromCode(field), NAVAID_VORD);
}

}  // namespace
