// The layout fitted to the element and the paint made at a brightness.
#include <gtest/gtest.h>

#include <cmath>

#include "eicasview/frame/eicas_layout.h"
#include "eicasview/frame/eicas_paint.h"

namespace {

// The scale is 1.15 times the width over 330, or the height over 276 when the
// element is more than 1.2 times as wide as high; the left margin 8 % of the
// width, the bottom line 92 % of the height, the radius the smaller of
// trunc(0.89 w - w / 2) and trunc(0.89 h - h / 2). To 1e-9: the arithmetic's
// own rounding.
TEST(EicasLayoutTest, ScaleByHeightWhenWideElseByWidth) {
  struct Case {
    int w, h;
    double s, left, bottom;
    int radius;
  } cases[] = {{320, 290, 1.1151515151515152, 25.6, 266.8, 113},
               {400, 300, 1.25, 32.0, 276.0, 117},
               {360, 300, 1.2545454545454546, 28.8, 276.0, 117},
               {640, 580, 2.2303030303030305, 51.2, 533.6, 226}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    const EicasLayout l = LayoutEicas(c.w, c.h);
    EXPECT_NEAR(l.s, c.s, 1e-9);
    EXPECT_NEAR(l.left, c.left, 1e-9);
    EXPECT_NEAR(l.bottom, c.bottom, 1e-9);
    EXPECT_EQ(l.radius, c.radius);
  }
  const EicasLayout none = LayoutEicas(0, 0);
  EXPECT_TRUE(std::isfinite(none.s)) << "an empty element gives no division by zero";
}

TEST(EicasPaintTest, ColoursDimmedByBrightnessAndSizesByScale) {
  const double s = 320 / 330.0 * 1.15;
  const EicasPaint full = MakeEicasPaint(32, s);
  EXPECT_EQ(full.redPen.argb, gfx::MakeArgb(184, 0, 0));
  EXPECT_FLOAT_EQ(full.redPen.width, static_cast<float>(2 * s));
  EXPECT_FLOAT_EQ(full.amberMediumPen.width, static_cast<float>(1.5 * s));
  EXPECT_FLOAT_EQ(full.cyanPen.width, static_cast<float>(0.75 * s));
  EXPECT_EQ(full.gdiFont.size, 14.0f) << "a GDI font height is whole pixels";
  EXPECT_TRUE(full.gdiFont.gdiCellHeight);
  EXPECT_FLOAT_EQ(full.alertFont.size, static_cast<float>(11 * s));
  EXPECT_TRUE(full.alertFont.bold);
  const EicasPaint dim = MakeEicasPaint(5, s);
  EXPECT_EQ(dim.amberPen.argb, gfx::MakeArgb(239 * 5 / 32, 194 * 5 / 32, 78 * 5 / 32));
  EXPECT_EQ(dim.blackBrush.argb, gfx::MakeArgb(0, 0, 0));
  EXPECT_EQ(dim.gdiWhite, gfx::MakeArgb(255 * 5 / 32, 255 * 5 / 32, 255 * 5 / 32));
}

}  // namespace
