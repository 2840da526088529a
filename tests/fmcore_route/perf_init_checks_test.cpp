/*
 * Checks which typed texts the performance entry checks accept, by running every text in one table
 * through all three checks, so that a text valid for one field is also shown to be refused by
 * another.
 */
#include <gtest/gtest.h>

#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/route/entry_parsing/entry_checks.h"

namespace {

struct FormCase {
  const char* text;
  bool decimal, costIndex, stepSize;
};

// A decimal has at most one digit after the point and needs one if the point is there. The cost
// index stops at four digits, so 9999 passes and 10000 fails. Step size goes by form as well as
// value: "0" passes but "0000" does not.
const FormCase kForms[] = {
    {"250", true, true, false},     {"250.5", true, false, false}, {"12.5", true, false, false},
    {".5", true, false, false},     {"25.50", false, false, false}, {"1.", false, false, false},
    {"123456", false, false, false}, {"1.2.3", false, false, false}, {"", false, false, false},
    {"9999", true, true, false},    {"10000", true, false, false},  {"12A", false, false, false},
    {"-1", false, false, false},    {"0", true, true, true},        {"2000", true, true, true},
    {"9000", true, true, true},     {"2500", true, true, false},    {"0000", true, true, false},
    {"200", true, true, false},     {"ICAO", false, false, false},
};

class PerfInitForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(PerfInitForms, EachCheckTakesOnlyItsForm) {
  const FormCase& c = GetParam();
  EXPECT_EQ(IsDecimalEntry(c.text), c.decimal) << c.text;
  EXPECT_EQ(IsCostIndexEntry(c.text), c.costIndex) << c.text;
  EXPECT_EQ(IsStepSizeEntry(c.text), c.stepSize) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, PerfInitForms, ::testing::ValuesIn(kForms));

// The array is 80 ones with no terminator, so each check has to stop by its own length limit.
TEST(PerfInitForms, LongAndUnterminatedTextsAreRefused) {
  char text[80];
  std::fill(std::begin(text), std::end(text), '1');
  EXPECT_FALSE(IsDecimalEntry(text));
  EXPECT_FALSE(IsCostIndexEntry(text));
  EXPECT_FALSE(IsStepSizeEntry(text));
  EXPECT_FALSE(IsDecimalEntry(nullptr));
}

}  // namespace
