#include <gtest/gtest.h>

#include <string>

#include "host/gfx/font_catalog.h"
#include "host/gfx/latin1.h"

namespace gfx {
namespace {

TEST(Latin1ToUtf8, ConvertsHighBytesAndDropsNul) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"FL350", "FL350"},
      {std::string("12\xB0"), std::string("12\xC2\xB0")},               // degree sign
      {std::string("\xE9\xFF"), std::string("\xC3\xA9\xC3\xBF")},
      {std::string("A\0B", 3), "AB"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Latin1ToUtf8(c.in), c.out) << c.in;
}

TEST(MapFontFamily, PinsTheFacesTheGaugesAskFor) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Arial", "Liberation Sans"},       {"arial narrow", "Liberation Sans Narrow"},
      {"Lucida Console", "DejaVu Sans Mono"}, {"Courier", "Liberation Mono"},
      {"Courier New", "Liberation Mono"}, {"Tahoma", "Tahoma"},
      {"Wingdings", "DejaVu Sans"},       {"", "DejaVu Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapFontFamily(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace gfx
