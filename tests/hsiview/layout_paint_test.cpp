// The layout fitted to the element's size and the brightness of the paint.
#include <gtest/gtest.h>

#include "hsiview/frame/ehsi_layout.h"
#include "hsiview/frame/ehsi_paint.h"

namespace {

TEST(EhsiLayoutTest, DesignFrameAndAWideElement) {
  struct Case {
    int w, h;
    double s;
    int cx, cy, radius, mapX, mapY, arc;
  } cases[] = {
      {276, 320, 1.0, 138, 168, 104, 138, 272, 240},  // w / h = 0.8625: the width rule
      {552, 320, 1.0, 276, 168, 113, 276, 272, 240},  // wider: the height rule
      {552, 640, 2.0, 276, 336, 209, 276, 544, 480},
  };
  for (const Case& c : cases) {
    const EhsiLayout l = LayoutEhsi(c.w, c.h);
    EXPECT_DOUBLE_EQ(l.s, c.s) << c.w << "x" << c.h;
    EXPECT_EQ(l.cx, c.cx);
    EXPECT_EQ(l.cy, c.cy);
    EXPECT_EQ(l.radius, c.radius) << c.w << "x" << c.h;
    EXPECT_EQ(l.mapX, c.mapX);
    EXPECT_EQ(l.mapY, c.mapY);
    EXPECT_EQ(l.arcRadius, c.arc);
  }
}

TEST(EhsiPaintTest, ColoursScaleWithBrightnessExceptTheFixedParts) {
  const EhsiPaintSet full = MakeEhsiPaint(32, 1.0, 320);
  const EhsiPaintSet dim = MakeEhsiPaint(16, 1.0, 320);
  EXPECT_EQ(full.amberPen.argb, gfx::MakeArgb(239, 194, 78));
  EXPECT_EQ(dim.amberPen.argb, gfx::MakeArgb(119, 97, 39));
  EXPECT_EQ(full.greyPen.argb, gfx::MakeArgb(128, 128, 128));
  EXPECT_EQ(dim.thinRedPen.argb, gfx::MakeArgb(127, 64, 64));
  EXPECT_EQ(dim.blackPen.argb, gfx::MakeArgb(0, 0, 0));
  // Out-of-range settings never drive a colour part beyond its byte.
  EXPECT_EQ(MakeEhsiPaint(40, 1.0, 320).whitePen.argb, gfx::MakeArgb(255, 255, 255));
  EXPECT_EQ(MakeEhsiPaint(-3, 1.0, 320).whitePen.argb, gfx::MakeArgb(0, 0, 0));
  EXPECT_FLOAT_EQ(full.whitePen.width, 2.0f);
  EXPECT_FLOAT_EQ(full.greyPen.width, 1.0f);
  EXPECT_FLOAT_EQ(full.annunciationFont.size, 20.0f);
  EXPECT_FLOAT_EQ(MakeEhsiPaint(32, 2.0, 640).smallFont.size, 24.0f);
}

}  // namespace
