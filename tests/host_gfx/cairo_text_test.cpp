/*
 * Checks how the canvas picks font faces, measures text and places its ink. The measuring tests
 * compare widths and heights with one another or with a requested cell height, so they need no
 * stored font metrics. The drawing tests paint green text on black and read the pixels back,
 * mostly through FindLit, which gives the bounds and number of the bright ones. Those bounds mean
 * something only when the count is above zero, so tests that use them check the count or a lower
 * limit as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/font_catalog.h"

namespace gfx {
namespace {

const Argb kTextBlack = MakeArgb(0, 0, 0);
const Argb kGreen = MakeArgb(0, 255, 0);

// The edges start inside out, so the first lit pixel sets all four. With nothing lit, left stays
// 1048576 and right stays -1; right and bottom are the last lit pixels themselves, not one past
// them.
struct LitBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
};

// Scans columns x0 to x1 - 1 and rows y0 to y1 - 1. Faint antialiased edge pixels, with green of
// 100 or less, do not count, so the box can be slightly tighter than the ink.
LitBox FindLit(CairoCanvas& c, int x0, int y0, int x1, int y1) {
  LitBox b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (GreenOf(c.Pixel(x, y)) > 100) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
  return b;
}

TEST(CairoText, FacesAreThePinnedOnes) {
  const struct {
    const char* asked;
    bool bold;
    const char* used;
  } cases[] = {
      {"Arial", false, "Liberation Sans"},
      {"Arial Narrow", true, "Liberation Sans Narrow"},
      {"Lucida Console", false, "DejaVu Sans Mono"},
      {"Courier New", false, "Liberation Mono"},
      {"Tahoma", true, "Tahoma"},
      {"No Such Face", false, "DejaVu Sans"},
  };
  // A name outside the catalogue must still give a usable face, here DejaVu Sans, rather than
  // fail.
  for (const auto& c : cases) EXPECT_EQ(LookupFontFace(c.asked, c.bold).family, c.used) << c.asked;
  // Looked up once, then served from the cache.
  EXPECT_EQ(&LookupFontFace("arial", false), &LookupFontFace("Arial", false));
}

TEST(CairoText, MeasurementKeepsTrailingSpaces) {
  CairoCanvas canvas(50, 50);
  const Font f{"Lucida Console", 14.0f};
  const double bare = canvas.MeasureText("N1", f).width;
  const double space = canvas.MeasureText(" ", f).width;
  EXPECT_GT(space, 0);
  EXPECT_NEAR(canvas.MeasureText("N1   ", f).width, bare + 3 * space, 1e-6);
  // Two leading and three trailing spaces make five; the small tolerance allows for rounding when
  // advances are summed.
  EXPECT_NEAR(canvas.MeasureText("  N1   ", f).width, bare + 5 * space, 1e-6);
  EXPECT_NEAR(canvas.MeasureText("A\nB", f).height, 2 * canvas.MeasureText("A", f).height, 1e-6);
}

TEST(CairoText, SwitchingFontsBackAndForthMeasuresEachInItsOwnFace) {
  CairoCanvas canvas(50, 50);
  const Font sans{"Arial", 20.0f};
  const Font mono{"Lucida Console", 20.0f};
  const double narrow = canvas.MeasureText("iiii", sans).width;
  const double wide = canvas.MeasureText("iiii", mono).width;
  EXPECT_GT(wide, narrow * 1.5);  // a monospaced i is far wider
  // Measured again after the other face was in use: a face or a width left over from the mono run
  // would show here, hence the exact comparison.
  EXPECT_EQ(canvas.MeasureText("iiii", sans).width, narrow);
  EXPECT_NE(canvas.MeasureText("iiii", Font{"Arial", 20.0f, true}).width, narrow);
}

TEST(CairoText, GdiCellHeightIsTheMeasuredHeight) {
  CairoCanvas canvas(50, 50);
  for (const char* face : {"Arial", "Lucida Console", "Tahoma"}) {
    // With the last Font field true, 23 is the height of the whole line cell; with false it is the
    // em size, and the cell comes out different.
    EXPECT_NEAR(canvas.MeasureText("X", Font{face, 23.0f, false, true}).height, 23.0, 1e-6) << face;
    // As an em size the same number gives another cell.
    EXPECT_GT(std::abs(canvas.MeasureText("X", Font{face, 23.0f, false, false}).height - 23.0), 0.3) << face;
  }
}

TEST(CairoText, OpaqueBackgroundPaintsTheTextBox) {
  CairoCanvas canvas(120, 60);
  canvas.Clear(kTextBlack);
  const Font f{"Lucida Console", 16.0f};
  const Argb grey = MakeArgb(90, 90, 90);
  const TextSize size = canvas.MeasureText("I   ", f);
  canvas.DrawText("I   ", {10, 10}, f, kGreen, {HAlign::kLeft, VAnchor::kTop, grey});
  canvas.DrawText("I   ", {10, 40}, f, kGreen);
  // The trailing spaces carry no ink: only the background shows there.
  const int x = 10 + static_cast<int>(size.width) - 3;
  EXPECT_EQ(canvas.Pixel(x, 10 + static_cast<int>(size.height / 2)), grey);
  EXPECT_EQ(canvas.Pixel(x, 40 + static_cast<int>(size.height / 2)), kTextBlack);
  EXPECT_EQ(canvas.Pixel(x, 10 + static_cast<int>(size.height) + 2), kTextBlack);  // below the box
}

TEST(CairoText, InkFollowsTheAnchor) {
  CairoCanvas canvas(200, 100);
  canvas.Clear(kTextBlack);
  canvas.DrawText("WXYZ", {100, 50}, Font{"Arial", 20.0f}, kGreen, {HAlign::kCenter, VAnchor::kCenter, std::nullopt});
  const LitBox b = FindLit(canvas, 0, 0, 200, 100);
  ASSERT_GT(b.count, 0);
  EXPECT_NEAR((b.left + b.right) / 2.0, 100, 2.5);
  // The text box is centred, not the ink: capitals leave the room for descenders empty, so the
  // vertical tolerance is the wider one.
  EXPECT_NEAR((b.top + b.bottom) / 2.0, 50, 4);

  // Without this the first text would still be lit and would widen the second box.
  canvas.Clear(kTextBlack);
  canvas.DrawText("WXYZ", {190, 90}, Font{"Arial", 20.0f}, kGreen, {HAlign::kRight, VAnchor::kBaseline, std::nullopt});
  const LitBox r = FindLit(canvas, 0, 0, 200, 100);
  EXPECT_LE(r.right, 190);
  // The ink may stop a little short of the anchor, as a glyph can have blank room at its side, but
  // by four pixels at most.
  EXPECT_GE(r.right, 186);
  EXPECT_LE(r.bottom, 90);  // capitals stand on the baseline
  EXPECT_GE(r.bottom, 88);
}

TEST(CairoText, DegreeSignIsDrawnHighInTheCell) {
  CairoCanvas canvas(60, 60);
  canvas.Clear(kTextBlack);
  const Font f{"Lucida Console", 40.0f, false, true};
  canvas.DrawText("\xB0", {10, 10}, f, kGreen);
  const LitBox b = FindLit(canvas, 0, 0, 60, 60);
  // This must come first: with nothing lit, bottom would be -1 and the check below would pass on
  // an empty picture.
  ASSERT_GT(b.count, 10);
  EXPECT_LT(b.bottom, 10 + 20);  // all of it in the upper half of the 40 px cell
}

TEST(CairoText, MultiLineTextFillsSeparateBands) {
  CairoCanvas canvas(100, 100);
  canvas.Clear(kTextBlack);
  const Font f{"Lucida Console", 20.0f, false, true};
  canvas.DrawText("8\n8\n8", {50, 10}, f, kGreen, {HAlign::kCenter, VAnchor::kTop, std::nullopt});
  for (int line = 0; line < 3; ++line) {
    EXPECT_GT(FindLit(canvas, 0, 10 + 20 * line, 100, 30 + 20 * line).count, 10) << line;
  }
  // The third cell ends at y = 70; two rows are allowed for stray edge pixels.
  EXPECT_EQ(FindLit(canvas, 0, 72, 100, 100).count, 0);
}

}  // namespace
}  // namespace gfx
