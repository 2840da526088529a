// The quick reading of plain decimal numbers gives the very double strtod and
// std::from_chars give, and leaves every other text to them.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/plain_decimal.h"

namespace {

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

bool Read(const std::string& text, double* value) {
  return ReadPlainDecimal(text.data(), text.data() + text.size(), value);
}

TEST(PlainDecimal, PlainNumbersReadAsStrtodReadsThem) {
  const char* texts[] = {"47.435400", "-122.309700", "+0.5", "-0.000000", "0", "7.", ".5", "-.25",
                         "116.80H",   "45.50-122",   "1234.000000", "9007199254740992", "0.1",
                         "0.000000000000000001", "45.5 ", "45.5.5"};
  for (const char* text : texts) {
    double quick = -1.0;
    ASSERT_TRUE(Read(text, &quick)) << text;
    EXPECT_EQ(Bits(quick), Bits(std::strtod(text, nullptr))) << text;
  }
}

// Every coordinate and frequency as the data files write them (six decimals, or
// two) over a sweep of values, against strtod and from_chars.
TEST(PlainDecimal, FileColumnsOverASweepReadAsTheLibraryReadsThem) {
  char text[32];
  for (int64_t i = -180000000; i <= 180000000; i += 7919) {
    for (const char* format : {"%.6f", "%.2f", "%.1f"}) {
      const int n = std::snprintf(text, sizeof text, format, static_cast<double>(i) / 1e6);
      double quick = 0, library = 0;
      ASSERT_TRUE(ReadPlainDecimal(text, text + n, &quick)) << text;
      const char* digits = text[0] == '-' ? text + 1 : text;
      std::from_chars(digits, text + n, library);
      if (text[0] == '-') library = -library;
      ASSERT_EQ(Bits(quick), Bits(library)) << text;
      ASSERT_EQ(Bits(quick), Bits(std::strtod(text, nullptr))) << text;
    }
  }
}

TEST(PlainDecimal, OtherTextsAreLeftToTheFullReader) {
  const char* texts[] = {"",     "-",     "+",      ".",      " 1.5",  "1.5e3",  "1e5",  "1.5E-2", "0x1A",
                         "0X1p3", "inf",  "nan",    "12345678901234567890", "9007199254740993",
                         "123456789012345678", "1.7976931348623157", "0.0000000000000000000001",
                         "0.12345678901234567890123", "1.5p"};
  for (const char* text : texts) {
    double value = 42.0;
    EXPECT_FALSE(Read(text, &value)) << text;
    EXPECT_EQ(value, 42.0) << text;
  }
}

TEST(PlainDecimal, TheEndBoundsTheNumber) {
  const std::string text = "45.50-122.25";
  double value = 0;
  ASSERT_TRUE(ReadPlainDecimal(text.data(), text.data() + 4, &value));
  EXPECT_EQ(value, 45.5);
  // An exponent beyond the end is not read on into.
  const std::string withExponent = "2.5e3";
  ASSERT_TRUE(ReadPlainDecimal(withExponent.data(), withExponent.data() + 3, &value));
  EXPECT_EQ(value, 2.5);
}

}  // namespace
