/*
 * Checks that text written into fixed-size character arrays is cut to leave room for a terminator,
 * with the bytes behind it zeroed, and that reading such an array back stops at its end.
 */
#include <gtest/gtest.h>

#include "common/fmc/fixed_text.h"

namespace {

TEST(FixedText, CopyCutsTerminatesAndZeroesTheTail) {
  char field[6];
  std::memset(field, 'x', sizeof field);
  fixedtext::Copy(field, "KSEA");
  EXPECT_EQ(std::string(field, 6), std::string("KSEA\0\0", 6));
  fixedtext::Copy(field, "LONGERTEXT");
  EXPECT_EQ(std::string(field, 6), std::string("LONGE\0", 6));
  // The limit of 2 takes "AB"; the letters left by the longer copy before it must be cleared too.
  fixedtext::Copy(field, "ABCDEF", 2);
  EXPECT_EQ(std::string(field, 6), std::string("AB\0\0\0\0", 6));
  fixedtext::Copy(field, "");
  EXPECT_EQ(std::string(field, 6), std::string(6, '\0'));
}

TEST(FixedText, FormatIsBoundedByTheField) {
  char field[4];
  fixedtext::Format(field, "%02d", 7);
  EXPECT_EQ(fixedtext::View(field), "07");
  fixedtext::Format(field, "%d", -2147483647 - 1);  // a token far out of range stays in the field
  // The whole text, -2147483648, has 11 characters; three fit before the terminator.
  EXPECT_EQ(fixedtext::View(field), "-21");
  fixedtext::Format(field, "%s/%s", "ABCD", "EFGH");
  EXPECT_EQ(fixedtext::View(field), "ABC");
}

TEST(FixedText, ViewStopsAtTheFieldEndWithoutATerminator) {
  const char full[4] = {'R', 'W', '1', '6'};
  EXPECT_EQ(fixedtext::View(full), "RW16");
  const char shorter[4] = {'R', 'W', 0, 'x'};
  EXPECT_EQ(fixedtext::View(shorter), "RW");
}

}  // namespace
