// The EADI's layout fitted to the element: scale, attitude centre and radius of
// both layouts.
#include <gtest/gtest.h>

#include "adiview/frame/eadi_layout.h"

namespace {

TEST(EadiLayoutTest, BothLayoutsOfTheBitmapAndOtherSizes) {
  struct Case {
    int w, h;
    bool tape;
    double s, cx, cy, radius, x95, x05;
  } cases[] = {
      {304, 258, false, 1.0857, 152.0, 129.0, 100.62, 288.8, 15.2},
      {304, 258, true, 1.0857, 158.08, 134.16, 95.46, 288.8, 15.2},
      // A tall element: the width decides the radius.
      {280, 600, false, 1.0, 140.0, 300.0, 109.2, 266.0, 14.0},
      {280, 600, true, 1.0, 145.6, 312.0, 103.6, 266.0, 14.0},
  };
  for (const Case& c : cases) {
    const EadiLayout l = LayoutEadi(c.w, c.h, c.tape);
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.tape ? " tape" : " classic"));
    EXPECT_NEAR(l.s, c.s, 5e-5);
    EXPECT_NEAR(l.cx, c.cx, 1e-9);
    EXPECT_NEAR(l.cy, c.cy, 1e-9);
    EXPECT_NEAR(l.radius, c.radius, 1e-9);
    EXPECT_NEAR(l.x95, c.x95, 1e-9);
    EXPECT_NEAR(l.x05, c.x05, 1e-9);
  }
}

// A zero-sized element lays out as one pixel, never a negative radius.
TEST(EadiLayoutTest, EmptyElementStaysFinite) {
  const EadiLayout l = LayoutEadi(0, 0, false);
  EXPECT_GT(l.radius, 0.0);
  EXPECT_EQ(l.width, 1.0);
}

}  // namespace
