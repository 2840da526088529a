// Small figures are copied from stamps painted once. A copy must look like the
// figure painted in place, but for its edge pixels: it may sit up to an eighth
// of a pixel (half the quarter-pixel step of a stamp's place) and a 128th (its
// outline's step) away, which changes a pixel's coverage by at most that
// distance times the longest run of an edge through one pixel (the diagonal,
// sqrt 2), plus a level or two of rounding where coverage is summed in another
// order: 255 * (1/8 + 1/128) * sqrt 2 + 2 = 49 levels of one channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"

namespace gfx {
namespace figure_stamps {

constexpr int kW = 80, kH = 60;
constexpr int kLargestEdgeChange = 49;
const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kRed = MakeArgb(255, 0, 0);
const Argb kBlue = MakeArgb(0, 0, 255);
const Argb kCyan = MakeArgb(0, 255, 255);
const Argb kYellow = MakeArgb(255, 255, 0);

using Drawing = std::function<void(Canvas&)>;

Image Paint(CairoCanvas::Figures figures, const std::vector<Drawing>& frames) {
  CairoCanvas canvas(kW, kH, figures);
  for (const Drawing& frame : frames) {
    canvas.ResetState();
    canvas.Clear(kBlack);
    frame(canvas);
  }
  return canvas.ToImage("figures");
}

int Channel(uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); }

int LargestChannelDifference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
  return d;
}

// A pixel whose 3 x 3 neighbourhood in the reference is not all one colour.
bool OnEdge(const Image& ref, int x, int y) {
  const uint32_t centre = ref.Words()[static_cast<size_t>(y) * kW + x];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = std::clamp(x + dx, 0, kW - 1), ny = std::clamp(y + dy, 0, kH - 1);
      if (ref.Words()[static_cast<size_t>(ny) * kW + nx] != centre) return true;
    }
  return false;
}

// Empty when the stamped picture differs from the reference only on edge pixels, within the bound.
std::string EdgeOnlyDifference(const Image& ref, const Image& stamped) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y) * kW + x;
      const int d = LargestChannelDifference(ref.Words()[i], stamped.Words()[i]);
      if (d == 0) continue;
      if (!OnEdge(ref, x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " off an edge differs";
      if (d > kLargestEdgeChange)
        return "edge pixel " + std::to_string(x) + "," + std::to_string(y) + " differs by " + std::to_string(d);
    }
  return {};
}

void Triangle(Canvas& c, Point at, const Pen& pen, double size = 4) {
  c.DrawPolygon(pen, std::vector<Point>{{at.x, at.y - size}, {at.x + size, at.y + size / 2}, {at.x - size, at.y + size / 2}});
}

struct StampCase {
  const char* name;
  // Frames painted one after another on one canvas; the last is compared.
  std::vector<Drawing> frames;
};

const StampCase kCases[] = {
    {"symbols of every kind at odd places",
     {[](Canvas& c) {
       Triangle(c, {10.3, 10.6}, Pen{kCyan, 1.0f});
       c.DrawEllipse(Pen{kCyan, 1.0f}, {20.7, 5.2, 8, 8});
       c.FillEllipse(Brush{kYellow}, {35.1, 5.9, 6.5, 6.5});
       c.FillRect({50.45, 6.2, 6.5, 6.5}, Brush{kRed});
       c.FillDrawPolygon(Brush{kCyan}, Pen{kCyan, 1.0f}, std::vector<Point>{{65, 5.5}, {68.2, 9}, {65, 12.5}, {61.8, 9}});
       c.Line(Pen{kYellow, 1.0f}, {10.2, 30.1}, {10.2, 40.9});
       c.Polyline(Pen{kCyan, 0.0f}, std::vector<Point>{{20, 30}, {26, 36}, {20, 40}});
       c.DrawRectangle(Pen{kRed, 2.0f, {2, 1}}, {40.6, 30.3, 10, 6});
     }}},
    {"one outline in two colours",
     {[](Canvas& c) {
       Triangle(c, {10.25, 10.25}, Pen{kRed, 1.0f});
       Triangle(c, {30.25, 10.25}, Pen{kBlue, 1.0f});
     }}},
    {"one outline at two sizes",
     {[](Canvas& c) {
       Triangle(c, {10.25, 10.25}, Pen{kCyan, 1.0f}, 4);
       Triangle(c, {30.25, 20.25}, Pen{kCyan, 1.0f}, 8);
     }}},
    {"one outline at two pen widths",
     {[](Canvas& c) {
       Triangle(c, {10.25, 10.25}, Pen{kCyan, 1.0f}, 6);
       Triangle(c, {30.25, 10.25}, Pen{kCyan, 2.5f}, 6);
     }}},
    {"one outline filled and not",
     {[](Canvas& c) {
       c.FillEllipse(Brush{kYellow}, {10, 10, 8, 8});
       c.DrawEllipse(Pen{kYellow, 1.0f}, {30, 10, 8, 8});
     }}},
    {"the same figure half a pixel on, in the next frame",
     {[](Canvas& c) { Triangle(c, {20.0, 20.0}, Pen{kCyan, 1.0f}); },
      [](Canvas& c) { Triangle(c, {20.5, 20.5}, Pen{kCyan, 1.0f}); }}},
    {"moved by a translation",
     {[](Canvas& c) { Triangle(c, {20.0, 20.0}, Pen{kCyan, 1.0f}); },
      [](Canvas& c) {
        c.Translate(17.5, 3.25);
        Triangle(c, {20.0, 20.0}, Pen{kCyan, 1.0f});
      }}},
    {"turned by a rotation",
     {[](Canvas& c) { c.FillRect({30, 28, 20, 4}, Brush{kRed}); },
      [](Canvas& c) {
        c.Translate(40, 30);
        c.Rotate(90);
        c.Translate(-40, -30);
        c.FillRect({30, 28, 20, 4}, Brush{kRed});
      }}},
    {"cut by a rectangle clip",
     {[](Canvas& c) {
       c.ClipRect({0, 0, 40, 60});
       c.FillEllipse(Brush{kYellow}, {34.5, 20.5, 12, 12});
       c.DrawEllipse(Pen{kCyan, 1.0f}, {34.5, 40.5, 12, 12});
     }}},
    {"cut by a round clip, and inside it",
     {[](Canvas& c) {
       c.ClipEllipse({10, 0, 60, 60});
       Triangle(c, {12.5, 30.5}, Pen{kCyan, 2.0f}, 8);
       Triangle(c, {40.5, 30.5}, Pen{kCyan, 2.0f}, 8);
     }}},
    {"restored clip no longer cuts",
     {[](Canvas& c) {
       c.Save();
       c.ClipRect({0, 0, 20, 60});
       c.Restore();
       c.FillEllipse(Brush{kYellow}, {14.5, 20.5, 12, 12});
     }}},
};

TEST(CairoFigureStamps, CopiesDifferFromFiguresOnlyOnEdges) {
  for (const StampCase& c : kCases) {
    const Image inPlace = Paint(CairoCanvas::Figures::kInPlace, c.frames);
    const Image stamped = Paint(CairoCanvas::Figures::kStamped, c.frames);
    EXPECT_EQ(EdgeOnlyDifference(inPlace, stamped), "") << c.name;
  }
}

// A picture does not depend on what the canvas drew before: the last frame
// comes out the same, to the bit, on a canvas of its own.
TEST(CairoFigureStamps, FramesDoNotDependOnEarlierOnes) {
  for (const StampCase& c : kCases) {
    if (c.frames.size() < 2) continue;
    const Image alone = Paint(CairoCanvas::Figures::kStamped, {c.frames.back()});
    const Image after = Paint(CairoCanvas::Figures::kStamped, c.frames);
    EXPECT_TRUE(std::ranges::equal(alone.Words(), after.Words())) << c.name;
  }
}

}  // namespace figure_stamps
}  // namespace gfx
