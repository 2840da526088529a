// The cairo canvas paints a run of strokes and texts in one opaque colour at
// once. Each scene here is drawn twice: straight through, and with a pixel read
// after every call, which paints whatever waits. Where no two figures of a run
// share a pixel the two pictures must be the same to the bit: the painting
// order across colours, clips and translucent pens, fresh dash patterns and
// unjoined figures all show in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"

namespace gfx {
namespace ink_runs {

const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kRed = MakeArgb(255, 0, 0);
const Argb kBlue = MakeArgb(0, 0, 255);
const Argb kCyan = MakeArgb(0, 200, 255);
const Argb kHalfWhite = MakeArgb(255, 255, 255, 128);

using Scene = std::function<void(Canvas& c, const std::function<void()>& between)>;

struct InkCase {
  const char* name;
  Scene draw;
};

std::vector<uint32_t> Draw(const Scene& scene, bool paintEachCall) {
  CairoCanvas canvas(160, 120);
  canvas.Clear(kBlack);
  scene(canvas, [&] {
    if (paintEachCall) canvas.Pixel(0, 0);
  });
  const Image image = canvas.ToImage("scene");
  return {image.Words().begin(), image.Words().end()};
}

const InkCase kCases[] = {
    {"OtherColourOverARunStaysOnTop",
     [](Canvas& c, const std::function<void()>& between) {
       c.Line(Pen{kRed, 3.0f}, {10, 20}, {150, 20});
       between();
       c.DrawText("RUN 1", {10, 40}, Font{"Arial", 13.0f}, kRed);
       between();
       c.FillRect({60, 10, 30, 40}, Brush{kBlue});
       between();
       c.Line(Pen{kRed, 3.0f}, {10, 80}, {150, 80});
     }},
    {"TextsInTwoFontsAndStrokesOfOneColour",
     [](Canvas& c, const std::function<void()>& between) {
       c.DrawText("WPT01", {10, 30}, Font{"Arial", 13.0f}, kCyan);
       between();
       c.DrawEllipse(Pen{kCyan, 1.0f}, {100, 10, 20, 20});
       between();
       c.DrawText("KSEA", {10, 70}, Font{"Tahoma", 11.0f, true}, kCyan);
       between();
       c.DrawText("2/3\n10R", {100, 60}, Font{"Arial", 13.0f}, kCyan);
       between();
       c.DrawRectangle(Pen{kCyan, 2.0f}, {60, 90, 30, 20});
     }},
    {"DashesStartAfreshInEachFigure",
     [](Canvas& c, const std::function<void()>& between) {
       const Pen dashed{kRed, 2.0f, {4.0f, 3.0f}};
       c.Line(dashed, {10, 20}, {150, 20});
       between();
       c.Line(dashed, {13, 40}, {150, 40});
       between();
       c.DrawArc(dashed, {20, 60, 50, 50}, 0, 270);
     }},
    {"ClipComesAfterWhatWasDrawnBeforeIt",
     [](Canvas& c, const std::function<void()>& between) {
       c.Line(Pen{kRed, 2.0f}, {10, 30}, {150, 30});
       between();
       c.Save();
       c.ClipRect({0, 50, 80, 70});
       c.Line(Pen{kRed, 2.0f}, {10, 60}, {150, 60});
       between();
       c.Restore();
       c.Line(Pen{kRed, 2.0f}, {10, 90}, {150, 90});
     }},
    {"TranslucentPensPaintEachFigureOverTheLast",
     [](Canvas& c, const std::function<void()>& between) {
       c.Line(Pen{kHalfWhite, 8.0f}, {10, 60}, {150, 60});
       between();
       c.Line(Pen{kHalfWhite, 8.0f}, {80, 10}, {80, 110});
     }},
    {"TransformBetweenFiguresOfOnePen",
     [](Canvas& c, const std::function<void()>& between) {
       c.DrawRectangle(Pen{kRed, 2.0f}, {10, 10, 20, 20});
       between();
       c.Translate(60, 40);
       c.Rotate(30);
       c.DrawRectangle(Pen{kRed, 2.0f}, {0, 0, 20, 20});
       between();
       c.ResetTransform();
       c.DrawRectangle(Pen{kRed, 2.0f}, {110, 80, 20, 20});
     }},
};

TEST(CairoInkRuns, PaintAsFiguresPaintedOneByOne) {
  for (const InkCase& c : kCases) {
    const std::vector<uint32_t> run = Draw(c.draw, false);
    const std::vector<uint32_t> each = Draw(c.draw, true);
    EXPECT_TRUE(run == each) << c.name;
    EXPECT_GT(std::count_if(each.begin(), each.end(), [](uint32_t w) { return w != 0xFF000000u; }), 100) << c.name;
  }
}

// Two figures of one pen that meet stay two figures: a join would put a miter
// above the meeting point, beyond the butt ends of both.
TEST(CairoInkRuns, FiguresOfOneRunAreNotJoined) {
  CairoCanvas canvas(120, 120);
  canvas.Clear(kBlack);
  const Pen thick{kRed, 10.0f};
  canvas.Line(thick, {20, 100}, {60, 20});
  Path next;
  next.AddLine({60, 20}, {100, 100});
  canvas.DrawPath(thick, next);
  canvas.Polyline(thick, {{60, 20}, {60, 60}});
  EXPECT_EQ(canvas.Pixel(60, 12), kBlack);
  EXPECT_EQ(canvas.Pixel(40, 60), kRed);
  EXPECT_EQ(canvas.Pixel(80, 60), kRed);
}

}  // namespace ink_runs
}  // namespace gfx
