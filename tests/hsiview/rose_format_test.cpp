// The numbers the rose prints.
#include <gtest/gtest.h>

#include "hsiview/rose/compass_shapes.h"
#include "hsiview/rose/source_annunciations.h"

namespace {

TEST(RoseFormatTest, HeadingBoxRoundsUpToNorth) {
  // 359.6 rounds to 360, which wraps to 000, while 359.4 stays at 359; 7.2 shows the padding to
  // three digits.
  EXPECT_EQ(FormatHeadingBox(359.6), "000");
  EXPECT_EQ(FormatHeadingBox(359.4), "359");
  EXPECT_EQ(FormatHeadingBox(7.2), "007");
  EXPECT_EQ(FormatDmeDistance(123.4), "123");
  EXPECT_EQ(FormatDmeDistance(12.34), "12.3");
}

}  // namespace
