// Small figures are copied from stamps painted once, on a canvas that asks for
// them. A stamp is kept for each of 16 x 16 places within a pixel, so a copy
// stands up to 1/32 of a pixel from its figure in place. cairo samples coverage
// on 15 rows a pixel, its edges' places exact across: moved that little, a
// corner may cross one sample row, 1/15 of a pixel's coverage (17 levels of one
// channel), and an edge across the pixel moves 1/32 of it (8 levels). A stroke's
// offsets, worked out at other magnitudes, may also round a 256th of a pixel
// apart: at a miter, which reaches up to the miter limit (10) half pen widths
// past the corner, the tip's edges move by up to 10/256 of a pixel (10 levels).
#include <cairo.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/figure_stamps.h"
#include "host/gfx/font_catalog.h"
#include "host/gfx/stamp_masks.h"
#include "host/gfx/text_stamps.h"

namespace gfx {
namespace figure_stamps {

constexpr int kW = 80, kH = 60;
constexpr int kLargestEdgeChange = 17 + 8 + 10;
const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kRed = MakeArgb(255, 0, 0);
const Argb kBlue = MakeArgb(0, 0, 255);
const Argb kCyan = MakeArgb(0, 255, 255);
const Argb kYellow = MakeArgb(255, 255, 0);

using Drawing = std::function<void(Canvas&)>;

enum class Figures { kInPlace, kStamped };

// Each frame as a display paints it: fresh state, cleared, stamps asked for or
// not. With stamps, each frame is painted again and again, a frame making a
// few stamps at a time, until the last time is painted from them.
Image Paint(Figures figures, const std::vector<Drawing>& frames) {
  CairoCanvas canvas(kW, kH);
  for (const Drawing& frame : frames)
    for (int time = 0; time < (figures == Figures::kStamped ? 8 : 1); ++time) {
      canvas.ResetState();
      if (figures == Figures::kStamped) canvas.AllowStamps();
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
std::string EdgeOnlyDifference(const Image& ref, const Image& stamped, int largest = kLargestEdgeChange) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y) * kW + x;
      const int d = LargestChannelDifference(ref.Words()[i], stamped.Words()[i]);
      if (d == 0) continue;
      if (!OnEdge(ref, x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " off an edge differs";
      if (d > largest)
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
    {"symbols between the places stamps are kept at",
     {[](Canvas& c) {
       for (int i = 0; i < 8; ++i) {
         const double f = i * 0.0335 + 0.017;  // 1/32 of a pixel from a place, and between
         Triangle(c, {6 + 9 * i + f, 8 + f}, Pen{kCyan, 1.0f});
         c.DrawEllipse(Pen{kYellow, 1.0f}, {4 + 9 * i + f, 18 + 0.5 * f, 7, 7});
         c.FillDrawPolygon(Brush{kRed}, Pen{kCyan, 1.0f},
                           std::vector<Point>{{6 + 9 * i - f, 30}, {9 + 9 * i - f, 33 + f}, {6 + 9 * i - f, 36}, {3 + 9 * i - f, 33 + f}});
         c.DrawPolygon(Pen{kCyan, 2.0f}, std::vector<Point>{{6 + 9 * i + f, 42 - f}, {9.5 + 9 * i + f, 50}, {2.5 + 9 * i + f, 50}});
       }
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
    // A stamp is not reused for a figure that differs in its place within the
    // pixel, its pen or its colour: the later frame comes out as on its own.
    {"a quarter pixel on",
     {[](Canvas& c) { Triangle(c, {20.25, 20.0}, Pen{kCyan, 1.0f}); },
      [](Canvas& c) { Triangle(c, {20.5, 20.0}, Pen{kCyan, 1.0f}); }}},
    {"a quarter pixel down, a whole pixel on",
     {[](Canvas& c) { c.FillEllipse(Brush{kYellow}, {20.0, 20.0, 7, 7}); },
      [](Canvas& c) { c.FillEllipse(Brush{kYellow}, {21.0, 20.25, 7, 7}); }}},
    {"a wider pen",
     {[](Canvas& c) { Triangle(c, {20.25, 20.25}, Pen{kCyan, 1.0f}, 6); },
      [](Canvas& c) { Triangle(c, {20.25, 20.25}, Pen{kCyan, 1.5f}, 6); }}},
    {"another dash pattern",
     {[](Canvas& c) { c.DrawRectangle(Pen{kRed, 1.0f, {2, 1}}, {20.5, 20.5, 12, 8}); },
      [](Canvas& c) { c.DrawRectangle(Pen{kRed, 1.0f, {1, 1}}, {20.5, 20.5, 12, 8}); }}},
    {"a dotted pen",
     {[](Canvas& c) { c.Line(Pen{kYellow, 1.0f}, {10.5, 30.5}, {40.5, 30.5}); },
      [](Canvas& c) { c.Line(Pen{kYellow, 1.0f, {}, PenStyle::kDotted}, {10.5, 30.5}, {40.5, 30.5}); }}},
    {"another pen colour",
     {[](Canvas& c) { Triangle(c, {20.25, 20.25}, Pen{kRed, 1.0f}); },
      [](Canvas& c) { Triangle(c, {20.25, 20.25}, Pen{kBlue, 1.0f}); }}},
    {"a text a quarter pixel on",
     {[](Canvas& c) { c.DrawText("KSEA 1447z", {4.2, 20.1}, Font{"Arial", 11.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("KSEA 1447z", {4.45, 20.1}, Font{"Arial", 11.0f}, kCyan); }}},
    {"a text in another size, face and weight",
     {[](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 11.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 12.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Lucida Console", 12.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 12.0f, true}, kCyan); }}},
    {"a text in another colour",
     {[](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 11.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 11.0f}, kYellow); }}},
    {"another text of the same glyph count",
     {[](Canvas& c) { c.DrawText("WP012", {4.2, 20.1}, Font{"Arial", 11.0f}, kCyan); },
      [](Canvas& c) { c.DrawText("WP021", {4.2, 20.1}, Font{"Arial", 11.0f}, kCyan); }}},
    {"another brush colour, and filled",
     {[](Canvas& c) { c.DrawEllipse(Pen{kCyan, 1.0f}, {20.5, 20.5, 9, 9}); },
      [](Canvas& c) { c.FillDrawPolygon(Brush{kRed}, Pen{kCyan, 1.0f}, std::vector<Point>{{20.5, 20.5}, {29.5, 20.5}, {25, 29.5}}); },
      [](Canvas& c) { c.FillDrawPolygon(Brush{kBlue}, Pen{kCyan, 1.0f}, std::vector<Point>{{20.5, 20.5}, {29.5, 20.5}, {25, 29.5}}); }}},
};

TEST(CairoFigureStamps, CopiesDifferFromFiguresOnlyOnEdges) {
  for (const StampCase& c : kCases) {
    const Image inPlace = Paint(Figures::kInPlace, c.frames);
    const Image stamped = Paint(Figures::kStamped, c.frames);
    EXPECT_EQ(EdgeOnlyDifference(inPlace, stamped), "") << c.name;
  }
}

// A picture does not depend on what the canvas drew before: the last frame
// comes out the same, to the bit, on a canvas of its own.
TEST(CairoFigureStamps, FramesDoNotDependOnEarlierOnes) {
  for (const StampCase& c : kCases) {
    if (c.frames.size() < 2) continue;
    const Image alone = Paint(Figures::kStamped, {c.frames.back()});
    const Image after = Paint(Figures::kStamped, c.frames);
    EXPECT_TRUE(std::ranges::equal(alone.Words(), after.Words())) << c.name;
  }
}

// cairo puts each glyph on a whole pixel: a text copied from its stamp has the
// pixels of the text painted in place wherever it falls within a pixel, in any
// font and colour, over anything; but where two glyphs' antialiased rims share
// a pixel, with coverages a and b, one way of painting may sum them (a + b, held
// at 1) where the other lays one over the other (a + b - ab): they differ by ab
// or (1 - a)(1 - b), a quarter at most, 64 levels, and 2 more of rounding.
constexpr int kSharedGlyphEdgeChange = 66;
TEST(CairoTextStamps, CopiesAreTheTextButWhereGlyphsShareAnEdgePixel) {
  const Font fonts[] = {{"Arial", 11.0f}, {"Arial", 13.5f, true}, {"Lucida Console", 12.0f}};
  const Argb colours[] = {kCyan, MakeArgb(255, 255, 255, 140)};
  const double places[] = {4.0, 4.25, 4.5, 4.499, 4.75, 5.125};
  for (const Font& font : fonts)
    for (Argb colour : colours)
      for (double place : places) {
        const Drawing frame = [&](Canvas& c) {
          c.FillRect({0, 0, 40, 60}, Brush{kRed});  // under half of the text
          c.DrawText("WP079 19900B\n1447z", {place, place * 2}, font, colour);
          c.DrawText("FL190", {place + 30, 40.3}, font, colour, {HAlign::kCenter, VAnchor::kBaseline, kBlue});
          c.DrawText("VV", {place + 50, 10.7}, font, colour);  // glyphs that overlap
        };
        const Image inPlace = Paint(Figures::kInPlace, {frame});
        const Image stamped = Paint(Figures::kStamped, {frame});
        EXPECT_EQ(EdgeOnlyDifference(inPlace, stamped, kSharedGlyphEdgeChange), "")
            << font.family << " " << font.size << " colour " << std::hex << colour << std::dec << " at " << place;
      }
}

// Text crossing the edge of a round clip is cut as in place; text well inside it is stamped.
TEST(CairoTextStamps, ClippedTextIsCutAsInPlace) {
  const Drawing frame = [](Canvas& c) {
    c.ClipEllipse({10, 0, 60, 60});
    c.DrawText("CLIPPED TEXT", {2.3, 28.6}, Font{"Arial", 11.0f}, kYellow);
    c.DrawText("IN", {36.3, 28.6}, Font{"Arial", 11.0f}, kYellow);
  };
  EXPECT_EQ(EdgeOnlyDifference(Paint(Figures::kInPlace, {frame}), Paint(Figures::kStamped, {frame}), kSharedGlyphEdgeChange), "");
}

// Colour painted through a mask, as the stamps paint it, against cairo's own
// painting through the same mask: every coverage, opaque and translucent
// colours, over a background of every level, and a mask reaching past the surface.
TEST(CairoTextStamps, MasksArePaintedAsCairoPaintsThem) {
  constexpr int kSide = 256, kSurface = kSide - 20;
  struct Placed {
    int width, height;  // the mask's, its coverage a pattern of every level
    int x, y;           // where it is painted
  };
  // Wider than the surface; rows of widths that leave a few pixels past eight
  // at a time, within a row, at its right edge and cut off by its left.
  const Placed placings[] = {{kSide, kSide, 2, -1}, {13, 20, 50, 60}, {21, 9, kSurface - 20, 7}, {5, 3, 0, 0}, {13, 20, -7, 60}};
  for (const Placed& p : placings) {
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, p.width, p.height);
    cairo_surface_flush(coverage);
    StampMask mask{{}, -3, 5, p.width, p.height, MaskStride(p.width)};
    mask.coverage.assign(static_cast<size_t>(mask.stride) * static_cast<size_t>(p.height), 0);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const auto level = static_cast<unsigned char>((x * 7 + y * 13) % 256);
        cairo_image_surface_get_data(coverage)[y * cairo_image_surface_get_stride(coverage) + x] = level;
        mask.coverage[static_cast<size_t>(y) * mask.stride + x] = level;
      }
    cairo_surface_mark_dirty(coverage);
    for (Argb colour : {kCyan, MakeArgb(200, 40, 90), MakeArgb(255, 255, 255, 140), MakeArgb(10, 200, 30, 3)}) {
      cairo_surface_t* surfaces[2];
      for (cairo_surface_t*& surface : surfaces) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSurface, kSurface);
        cairo_surface_flush(surface);
        auto* words = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        for (int i = 0; i < kSurface * kSurface; ++i) {
          const uint32_t a = static_cast<uint32_t>(i % 256), c = a * static_cast<uint32_t>(i % 7) / 6;
          words[i] = (a << 24) | (c << 16) | ((a - c / 2) << 8) | (c / 3);  // premultiplied: no channel above alpha
        }
        cairo_surface_mark_dirty(surface);
      }
      PaintMask(surfaces[0], mask, p.x, p.y, PremultipliedPixel(colour));
      cairo_t* cr = cairo_create(surfaces[1]);
      cairo_set_source_rgba(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0,
                            AlphaOf(colour) / 255.0);
      cairo_mask_surface(cr, coverage, p.x + mask.x, p.y + mask.y);
      cairo_destroy(cr);
      for (cairo_surface_t* surface : surfaces) cairo_surface_flush(surface);
      EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(surfaces[0]), cairo_image_surface_get_data(surfaces[1]),
                            static_cast<size_t>(cairo_image_surface_get_stride(surfaces[0])) * kSurface),
                0)
          << std::hex << colour << std::dec << " mask " << p.width << " x " << p.height << " at " << p.x << ", " << p.y;
      for (cairo_surface_t* surface : surfaces) cairo_surface_destroy(surface);
    }
    cairo_surface_destroy(coverage);
  }
}

// The same outline given as a path, which is never stamped: what painting in place gives.
Path Outline(std::span<const Point> pts, bool closed) {
  Path path;
  path.StartFigure();
  path.AddLines(pts);
  if (closed) path.CloseFigure();
  return path;
}

// Without asking for stamps a canvas paints every figure in place, to the bit:
// on a canvas that never asked, and on one whose earlier frame asked (the ask
// ends with the frame).
TEST(CairoFigureStamps, WithoutAskingFiguresArePaintedInPlace) {
  // A stamped copy of this triangle differs from it in place on a few edge pixels.
  const std::vector<Point> star = {{20.5, 16.5}, {24.5, 22.5}, {16.5, 22.5}};
  const Pen pen{kCyan, 1.0f};
  Path ellipse;
  ellipse.AddEllipse({40.3, 20.7, 9.5, 7.25});
  auto figures = [&](Canvas& c) {
    c.DrawPolygon(pen, star);
    c.Polyline(pen, std::vector<Point>{{10.2, 40.3}, {20.7, 44.9}, {12.1, 50.6}});
    c.FillEllipse(Brush{kYellow}, {40.3, 20.7, 9.5, 7.25});
  };
  auto paths = [&](Canvas& c) {
    c.DrawPath(pen, Outline(star, true));
    c.DrawPath(pen, Outline(std::vector<Point>{{10.2, 40.3}, {20.7, 44.9}, {12.1, 50.6}}, false));
    c.FillPath(Brush{kYellow}, ellipse);
  };
  const Image reference = Paint(Figures::kInPlace, {paths});
  struct Case {
    const char* name;
    std::vector<Drawing> frames;
    Figures first;
  };
  const Case cases[] = {
      {"never asked, each frame painted twice", {figures, figures}, Figures::kInPlace},
      {"asked in the frame before", {figures}, Figures::kStamped},
  };
  for (const Case& c : cases) {
    CairoCanvas canvas(kW, kH);
    for (const Drawing& frame : c.frames)
      for (int time = 0; time < 2; ++time) {
        canvas.ResetState();
        if (c.first == Figures::kStamped) canvas.AllowStamps();
        canvas.Clear(kBlack);
        frame(canvas);
      }
    canvas.ResetState();
    canvas.Clear(kBlack);
    figures(canvas);
    EXPECT_TRUE(std::ranges::equal(canvas.ToImage("after").Words(), reference.Words())) << c.name;
  }
}

// Heap in use by this process, as the allocator counts it (small blocks and mapped ones).
size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A long flight meets figures and texts without end: each cache holds no more
// heap than its bound, counted as it is allocated, and drops all at it. Filled
// with the largest it keeps: figures with a fill and a stroke as large as are
// stamped, and lines of 40 characters. meet(i) meets the i-th one twice.
void ExpectHeldWithinBound(const char* name, const std::function<void(int)>& meet, const std::function<size_t()>& bytes,
                           const std::function<size_t()>& count) {
  const size_t before = HeapInUse();
  size_t most = 0, mostCounted = 0, heapOverCount = 0;
  bool dropped = false;
  for (int i = 0; !dropped || i < 20000; ++i) {
    const size_t kept = count();
    meet(i);
    dropped = dropped || count() < kept;
    const size_t held = HeapInUse() - before;
    most = std::max(most, held);
    mostCounted = std::max(mostCounted, bytes());
    if (held > bytes()) heapOverCount = std::max(heapOverCount, held - bytes());
  }
  EXPECT_TRUE(dropped) << name;
  EXPECT_LE(mostCounted, StampMasks::kMostKeptBytes) << name;
  EXPECT_LE(most, StampMasks::kMostBytes) << name << ": the heap held";
  // The count is the heap held but for the scratch the masks are worked out on.
  EXPECT_LE(heapOverCount, StampMasks::kMostBytes - StampMasks::kMostKeptBytes) << name << ": held beyond the count";
  EXPECT_GT(mostCounted, StampMasks::kMostKeptBytes * 9 / 10) << name << ": filled to the bound";
}

TEST(StampMasks, KeptStampsHoldNoMoreThanTheirBound) {
  FigureStamps figures;
  const Pen pen{kCyan, 1.0f};
  const Brush brush{kYellow};
  int x = 0, y = 0;
  // 34 px and the stroke's room: as large as a stamp's figure gets.
  ExpectHeldWithinBound(
      "figures",
      [&](int i) {
        const double d = (i % 2000) / 256.0, e = (i / 2000) / 256.0;
        const Point pts[] = {{10, 10}, {44 - d, 10}, {44, 44 - e}, {10, 44}};
        figures.NewFrame();
        for (int time = 0; time < 2; ++time) figures.Find(FigureShape::kPolygon, pts, &pen, &brush, &x, &y);
      },
      [&] { return figures.Bytes(); }, [&] { return figures.Count(); });

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  cairo_t* cr = cairo_create(surface);
  // The face the canvas draws labels with (a toy face would hold fontconfig
  // patterns the process never frees).
  cairo_set_font_face(cr, LookupFontFace("Arial", true).face);
  cairo_set_font_size(cr, 14.0);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  TextStamps texts;
  std::vector<PlacedGlyph> placed;
  auto line = [&](int i) {
    std::string text = "WPT" + std::to_string(i) + " ";
    text.resize(40, 'W');
    cairo_glyph_t* glyphs = nullptr;
    int n = 0;
    cairo_scaled_font_text_to_glyphs(font, 0.25, 10, text.c_str(), -1, &glyphs, &n, nullptr, nullptr, nullptr);
    placed.assign(reinterpret_cast<const PlacedGlyph*>(glyphs), reinterpret_cast<const PlacedGlyph*>(glyphs) + n);
    cairo_glyph_free(glyphs);
  };
  line(0);
  cairo_show_glyphs(cr, reinterpret_cast<const cairo_glyph_t*>(placed.data()), static_cast<int>(placed.size()));
  ExpectHeldWithinBound(
      "lines of 40 characters",
      [&](int i) {
        line(i);
        texts.NewFrame();
        for (int time = 0; time < 2; ++time) texts.Find(font, surface, 14.0, placed, &x, &y);
      },
      [&] { return texts.Bytes(); }, [&] { return texts.Count(); });
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  // After a drop a figure is stamped again.
  figures.NewFrame();
  const Point pts[] = {{10.5, 10}, {15.5, 15}, {5.5, 15}};
  const Stamp* stamp = figures.Find(FigureShape::kPolygon, pts, &pen, nullptr, &x, &y);
  ASSERT_NE(stamp, nullptr);
  EXPECT_FALSE(stamp->stroke.coverage.empty());
}

// A frame makes stamps only as far as the copies it paints have paid for, and
// a few more: a frame of figures all new costs about what painting them in
// place does, and the stamps come over the frames that follow.
TEST(StampMasks, AFrameMakesStampsAsItsCopiesPayForThem) {
  FigureStamps figures;
  const Pen pen{kCyan, 1.0f};
  int x = 0, y = 0;
  auto meet = [&](int i) {
    const double at = i;
    const Point pts[] = {{10 + at, 10}, {14 + at + at / 256.0, 14}, {6 + at, 14}};
    return figures.Find(FigureShape::kPolygon, pts, &pen, nullptr, &x, &y) != nullptr;
  };
  struct Frame {
    int figures;  // the first ones met in the frames before
    size_t keptAfter;
  };
  // 16 free, then a stamp and a half for each copy: 16 + 24, then all 100.
  const Frame frames[] = {{100, 16}, {100, 16 + 16 + 24}, {100, 56 + 16 + 84}, {100, 100}};
  for (const Frame& f : frames) {
    figures.NewFrame();
    for (int i = 0; i < f.figures; ++i) meet(i);
    EXPECT_EQ(figures.Count(), std::min<size_t>(f.keptAfter, 100));
  }
}

// A large figure is kept only once it repeats where it lies: the first frame
// that meets it paints it in place, the next makes its stamp, and those after
// copy it; one that moves, by however little, is never kept. Its copy is the
// figure in place to the bit, cut to the surface where it reaches past it.
TEST(CairoFigureStamps, LargeFiguresAreKeptOnlyWhereTheyRepeat) {
  const Pen pen{kCyan, 1.0f};
  const Pen dashed{kRed, 2.0f, {3.0f, 2.0f}};
  const Brush brush{kYellow};
  struct Case {
    const char* name;
    FigureShape shape;
    std::vector<Point> outline;  // a box: its corner and size
    const Pen* pen;
    const Brush* brush;
    double movePerFrame;  // device pixels across
  };
  const Case cases[] = {
      {"a ring past the surface, still", FigureShape::kEllipse, {{-60.3, 8.6}, {200, 200}}, &pen, nullptr, 0},
      {"a filled polygon, still", FigureShape::kPolygon, {{5.2, 4.9}, {70.7, 12.3}, {30.1, 55.4}}, &pen, &brush, 0},
      {"a dashed line, still", FigureShape::kPolyline, {{-10.4, 30.2}, {90.6, 33.9}}, &dashed, nullptr, 0},
      {"a ring moving a 256th a frame", FigureShape::kEllipse, {{-60.3, 8.6}, {200, 200}}, &pen, nullptr, 1.0 / 256},
      {"a line moving an eighth a frame", FigureShape::kPolyline, {{-10.4, 30.2}, {90.6, 33.9}}, &pen, nullptr, 0.125},
  };
  for (const Case& c : cases) {
    FigureStamps figures;
    figures.SetSurface(kW, kH);
    for (int frame = 0; frame < 4; ++frame) {
      std::vector<Point> at = c.outline;
      for (size_t i = 0; i < at.size(); ++i)
        if (!(c.shape == FigureShape::kEllipse && i == 1)) at[i].x += frame * c.movePerFrame;
      figures.NewFrame();
      int x = -1, y = -1;
      const Stamp* stamp = figures.Find(c.shape, at, c.pen, c.brush, &x, &y);
      const bool kept = c.movePerFrame == 0 && frame >= 1;
      EXPECT_EQ(stamp != nullptr, kept) << c.name << ", frame " << frame;
      EXPECT_EQ(figures.Count(), kept ? 1u : 0u) << c.name << ", frame " << frame;
      if (stamp == nullptr) continue;
      EXPECT_EQ(x, 0) << c.name;
      EXPECT_EQ(y, 0) << c.name;
      for (const StampMask* mask : {&stamp->fill, &stamp->stroke}) {
        if (mask->coverage.empty()) continue;
        EXPECT_GE(mask->x, 0) << c.name << ": cut to the surface";
        EXPECT_GE(mask->y, 0) << c.name;
        EXPECT_LE(mask->x + mask->width, kW) << c.name;
        EXPECT_LE(mask->y + mask->height, kH) << c.name;
      }
    }
  }

  // On a canvas, each frame as in place, to the bit.
  auto still = [&](Canvas& canvas) {
    canvas.DrawEllipse(pen, {-60.3, 8.6, 200, 200});
    canvas.FillDrawPolygon(brush, pen, std::vector<Point>{{5.2, 4.9}, {70.7, 12.3}, {30.1, 55.4}});
    canvas.Polyline(dashed, std::vector<Point>{{-10.4, 30.2}, {90.6, 33.9}});
  };
  const Image inPlace = Paint(Figures::kInPlace, {still});
  CairoCanvas canvas(kW, kH);
  for (int frame = 0; frame < 4; ++frame) {
    canvas.ResetState();
    canvas.AllowStamps();
    canvas.Clear(kBlack);
    still(canvas);
    EXPECT_TRUE(std::ranges::equal(canvas.ToImage("stamped").Words(), inPlace.Words())) << "frame " << frame;
  }
}

}  // namespace figure_stamps
}  // namespace gfx
