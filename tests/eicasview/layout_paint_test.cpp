// The layout fitted to the element and the paint made at a brightness.
#include <gtest/gtest.h>

#include <cmath>

#include "eicasview/frame/eicas_layout.h"
#include "eicasview/frame/eicas_paint.h"

namespace {

TEST(EicasLayoutTest, ScaleByHeightWhenWideElseByWidth) {
  struct Case {
    int w, h;
    double s;
  } cases[] = {{320, 290, 320 / 330.0 * 1.15}, {400, 300, 300 / 276.0 * 1.15}, {360, 300, 360 / 330.0 * 1.15},
               {640, 580, 640 / 330.0 * 1.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    const EicasLayout l = LayoutEicas(c.w, c.h);
    EXPECT_DOUBLE_EQ(l.s, c.s);
    EXPECT_DOUBLE_EQ(l.left, 0.08 * c.w);
    EXPECT_DOUBLE_EQ(l.bottom, 0.92 * c.h);
    EXPECT_EQ(l.radius, static_cast<int>(std::min(std::trunc(0.89 * c.w - c.w / 2.0),
                                                  std::trunc(0.89 * c.h - c.h / 2.0))));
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
