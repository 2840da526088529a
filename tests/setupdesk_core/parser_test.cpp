#include <gtest/gtest.h>

#include "setupdesk/core/parser.h"

namespace setupdesk {
namespace {

struct SplitCase {
  const char* text;
  const char* delimiter;
  std::vector<std::string> fields;
};

class ParserSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParserSplit, GivesTheNonEmptyPiecesUntrimmed) {
  const SplitCase& c = GetParam();
  Parser p;
  p.SetParse(c.delimiter);
  p.SetText(c.text);
  ASSERT_EQ(p.NumberOfFields(), static_cast<int16_t>(c.fields.size()));
  for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(p.Field(static_cast<int>(i) + 1), c.fields[i]);
  EXPECT_EQ(p.Field(0), std::string(c.text));
  EXPECT_FALSE(p.Field(static_cast<int>(c.fields.size()) + 1).has_value());
  EXPECT_FALSE(p.Field(-1).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParserSplit,
    ::testing::Values(SplitCase{"3,,5", ",", {"3", "5"}},
                      SplitCase{"a, b,,c", ",", {"a", " b", "c"}},
                      SplitCase{",1,2,", ",", {"1", "2"}},
                      SplitCase{",,,", ",", {}},
                      SplitCase{"", ",", {}},
                      SplitCase{"1,2,3", "", {"1,2,3"}},
                      SplitCase{"x;y;z", ";,", {"x", "y", "z"}}));

TEST(Parser, StartsWithCommaAndNoFields) {
  Parser p;
  EXPECT_EQ(p.Parse(), ",");
  EXPECT_EQ(p.NumberOfFields(), 0);
  EXPECT_EQ(p.Field(0), "");
  EXPECT_FALSE(p.Field(1).has_value());
}

TEST(Parser, NewTextReplacesTheOldFields) {
  Parser p;
  p.SetText("1,2,3");
  p.SetText("9");
  EXPECT_EQ(p.NumberOfFields(), 1);
  EXPECT_EQ(p.Field(1), "9");
}

}  // namespace
}  // namespace setupdesk
