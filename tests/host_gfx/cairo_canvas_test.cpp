/*
 * Draws on a CairoCanvas and reads single pixels back to check clipping, transforms, saved state,
 * pens and unusable input, then checks PNG writing. Fixture tests each start on a 120 x 120 canvas
 * cleared to black, so an untouched pixel reads as kBlack. Filled shapes are sampled away from
 * their edges, where antialiasing cannot disturb an exact colour match. The last test paints its
 * own larger canvas and leaves the picture on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "host/gfx/cairo_canvas.h"
#include "tests/support/temp_folder.h"

namespace gfx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kWhite = MakeArgb(255, 255, 255);
const Argb kRed = MakeArgb(255, 0, 0);
const Argb kMagenta = MakeArgb(255, 0, 255);

class CairoCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas.Clear(kBlack); }
  CairoCanvas canvas{120, 120};
};

TEST_F(CairoCanvasTest, NonFiniteCallsAreDroppedAndLaterDrawingStillShows) {
  // One NaN each in a line, an arc's sweep and a translation gives the three dropped calls. A
  // cairo context that meets an error keeps it and ignores later drawing, so the two fills below
  // also prove that no NaN got through.
  canvas.Line(Pen{kWhite, 2.0f}, {kNaN, 0}, {100, 100});
  canvas.DrawArc(Pen{kWhite, 2.0f}, {10, 10, 50, 50}, 0, kNaN);
  canvas.Translate(kNaN, 3);
  canvas.FillRect({10, 10, 20, 20}, Brush{kRed});
  canvas.FillEllipse(Brush{kWhite}, {60, 60, 40, 40});
  EXPECT_EQ(canvas.DroppedCalls(), 3);
  EXPECT_EQ(canvas.Pixel(20, 20), kRed);
  EXPECT_EQ(canvas.Pixel(80, 80), kWhite);
  EXPECT_EQ(canvas.Pixel(5, 5), kBlack);
}

TEST_F(CairoCanvasTest, IntersectedCircleClipKeepsDrawingInside) {
  canvas.ClipEllipse({20, 20, 80, 80});
  canvas.FillRect({0, 0, 120, 120}, Brush{kMagenta});
  EXPECT_EQ(canvas.Pixel(60, 60), kMagenta);
  EXPECT_EQ(canvas.Pixel(25, 25), kBlack);  // inside the box, outside the circle
  EXPECT_EQ(canvas.Pixel(110, 60), kBlack);
  // (25,25) turning red shows that the circle alone had held the magenta back.
  canvas.ResetClip();
  canvas.FillRect({0, 0, 120, 120}, Brush{kRed});
  EXPECT_EQ(canvas.Pixel(25, 25), kRed);
}

// Clearing through an exclude clip paints only the outside.
TEST_F(CairoCanvasTest, ExcludeClipLeavesTheInsideUntouched) {
  const struct {
    const char* name;
    void (*exclude)(Canvas&);
  } cases[] = {
      {"circle", [](Canvas& c) { c.ExcludeEllipse({30, 30, 60, 60}); }},
      {"polygon", [](Canvas& c) { c.ExcludePolygon(std::vector<Point>{{30, 30}, {90, 30}, {90, 90}, {30, 90}}); }},
      {"translated circle", [](Canvas& c) {
         // The box at -30 moved by 60 spans 30 to 90, the same circle as the first case. Resetting
         // the transform afterwards must leave the excluded area where it was.
         c.Translate(60, 60);
         c.ExcludeEllipse({-30, -30, 60, 60});
         c.ResetTransform();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the previous case's exclusion would still be in force and the white clear would
    // miss its inside.
    canvas.ResetState();
    canvas.Clear(kWhite);
    c.exclude(canvas);
    canvas.Clear(kBlack);
    EXPECT_EQ(canvas.Pixel(60, 60), kWhite);
    EXPECT_EQ(canvas.Pixel(40, 60), kWhite);
    EXPECT_EQ(canvas.Pixel(5, 5), kBlack);
    EXPECT_EQ(canvas.Pixel(115, 60), kBlack);
  }
}

TEST_F(CairoCanvasTest, SaveAndRestoreBringBackTheClip) {
  canvas.ClipRect({0, 0, 60, 120});
  canvas.Save();
  // Lifts the clip only until Restore: the first bar reaches x = 100, the second stops at 60
  // again.
  canvas.ResetClip();
  canvas.FillRect({0, 0, 120, 10}, Brush{kRed});
  canvas.Restore();
  canvas.FillRect({0, 20, 120, 10}, Brush{kRed});
  EXPECT_EQ(canvas.Pixel(100, 5), kRed);
  EXPECT_EQ(canvas.Pixel(100, 25), kBlack);
  EXPECT_EQ(canvas.Pixel(30, 25), kRed);
}

TEST_F(CairoCanvasTest, CosmeticDottedLineLightsEveryOtherPixelOfItsRow) {
  // Width 0 still paints a line one pixel thick. Dots fall on even offsets from the start, so 10,
  // 12 and so on to 28 are lit and the rows above and below stay black.
  canvas.Line(Pen{kWhite, 0.0f, {}, PenStyle::kDotted}, {10, 50}, {30, 50});
  for (int x = 10; x < 30; ++x) EXPECT_EQ(canvas.Pixel(x, 50), (x - 10) % 2 == 0 ? kWhite : kBlack) << x;
  EXPECT_EQ(canvas.Pixel(10, 49), kBlack);
  EXPECT_EQ(canvas.Pixel(10, 51), kBlack);
}

TEST_F(CairoCanvasTest, UnusableDashPatternDrawsSolidAndSpoilsNothing) {
  // cairo rejects a dash list that is all zeros or has a negative entry and puts the context in
  // error, so the red fill afterwards shows the context still works. The lines are drawn, not
  // counted as dropped.
  canvas.Line(Pen{kWhite, 0.0f, {0.0f, 0.0f}}, {10, 40}, {30, 40});
  canvas.Line(Pen{kWhite, 0.0f, {-1.0f, 2.0f}}, {10, 60}, {30, 60});
  canvas.FillRect({100, 100, 10, 10}, Brush{kRed});
  EXPECT_EQ(canvas.Pixel(11, 40), kWhite);
  EXPECT_EQ(canvas.Pixel(11, 60), kWhite);
  EXPECT_EQ(canvas.Pixel(105, 105), kRed);
  EXPECT_EQ(canvas.DroppedCalls(), 0);
}

TEST_F(CairoCanvasTest, PngIsWrittenWholeOrNotAtAll) {
  const avtest::TempFolder dir("host_gfx_png");
  EXPECT_FALSE(canvas.WritePng((dir / "missing" / "out.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(canvas.WritePng((dir / "out.png").string()));
  EXPECT_GT(std::filesystem::file_size(dir / "out.png"), 0u);
  // No partial file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.png.part"));
}

// A display-sized picture with the things the displays use, kept for people to look at.
TEST(CairoSnapshot, DisplayPictureWithTextArcsAndCircularClip) {
  CairoCanvas canvas(276, 320);
  canvas.Clear(kBlack);
  const Argb green = MakeArgb(0, 255, 0);
  const Argb cyan = MakeArgb(0, 200, 255);
  const Pen whitePen{kWhite, 2.0f};
  const Pen magentaDash{kMagenta, 2.0f, {4, 2, 10, 2}};

  // Compass arc and range arc about the aircraft symbol.
  canvas.DrawArc(whitePen, {18, 152, 240, 240}, 200, 140);
  canvas.DrawArc(Pen{green, 2.0f}, {98, 150, 80, 80}, 225, 90);
  canvas.DrawArc(Pen{kWhite, 3.0f}, {20, 20, 60, 60}, 0, -270);  // N1-style arc, negative sweep
  canvas.DrawArc(magentaDash, {150, 30, 100, 50}, 180, 180);    // elliptical turn
  // Route clipped to the map circle.
  canvas.Save();
  // The circle is centred at (138,272) with radius 108, so its lower part runs off the
  // 320-pixel-high canvas.
  canvas.ClipEllipse({30, 164, 216, 216});
  canvas.FillRect({0, 150, 276, 170}, Brush{MakeArgb(40, 40, 80)});
  canvas.Polyline(magentaDash, {{138, 272}, {200, 180}, {280, 150}});
  canvas.Restore();
  // Texts: heading with the degree sign, a rotated label, a boxed CDU line.
  const Font lucida{"Lucida Console", 18.0f};
  canvas.DrawText("HDG 090\xB0", {138, 100}, lucida, green, {HAlign::kCenter, VAnchor::kBottom, std::nullopt});
  canvas.DrawText("FL350", {138, 120}, Font{"Arial", 16.0f, true}, cyan, {HAlign::kCenter, VAnchor::kTop, std::nullopt});
  canvas.Save();
  // Moving the origin to the label's centre first makes the rotation turn the text about itself.
  canvas.Translate(230, 110);
  canvas.Rotate(30);
  canvas.DrawText("10", {0, 0}, Font{"Arial", 14.0f}, kWhite, {HAlign::kCenter, VAnchor::kCenter, std::nullopt});
  canvas.Restore();
  // The literals are split after each \xB0 because a hex escape takes every hex digit that
  // follows, and would swallow the 25 and the 18.
  canvas.DrawText("N 47\xB0" "25.0 W122\xB0" "18.5", {4, 4}, Font{"Tahoma", 13.0f, false, true}, kWhite,
                  {HAlign::kLeft, VAnchor::kTop, MakeArgb(60, 60, 60)});

  // Inside the circle the fill shows; outside it (still inside the rectangle) it does not.
  EXPECT_EQ(canvas.Pixel(138, 250), MakeArgb(40, 40, 80));
  EXPECT_EQ(canvas.Pixel(5, 315), kBlack);
  EXPECT_EQ(canvas.Pixel(270, 200), kBlack);

  // Some text pixels were lit in green around the heading line.
  int lit = 0;
  // The heading's bottom is anchored at y = 100, so these rows lie just above it. Low red keeps
  // white and magenta out of the count.
  for (int y = 75; y < 100; ++y)
    for (int x = 60; x < 216; ++x) lit += GreenOf(canvas.Pixel(x, y)) > 128 && RedOf(canvas.Pixel(x, y)) < 64;
  EXPECT_GT(lit, 80);

  const std::filesystem::path dir = GFX_SNAPSHOT_DIR;
  // WritePng does not create missing folders, as the PNG test above shows.
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "host_gfx_canvas.png";
  // Stops here on failure, since file_size throws when the file does not exist.
  ASSERT_TRUE(canvas.WritePng(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace gfx
