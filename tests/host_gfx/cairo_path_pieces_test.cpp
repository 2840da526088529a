// A stroked path may leave out the pieces of its open figures that lie wholly
// outside the surface or the clip: the pixels that show must be those of the
// whole path, whatever its figures (closed ones, arcs, joins that lie past the
// edge, dashes), but for the path's edge pixels: cairo works the coverage of
// those out a few levels apart on surfaces of other sizes, pieces left out or
// not (up to 15 levels measured here, dashes and all).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"

namespace gfx {
namespace path_pieces {

const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kWhite = MakeArgb(255, 255, 255);
constexpr int kSide = 120;
constexpr uint32_t kOpaqueBlackPixel = 0xFF000000u;  // premultiplied ARGB32
// The levels of a channel an edge pixel may move by where the canvas paints a
// figure otherwise than cairo in place (canvas.h, AllowStamps).
constexpr int kEdgeLevels = 35;
// The paths reach past the surface to the right and below only: on a surface
// this much larger, at the same place, nothing is left out.
constexpr int kLarger = 400;

// A compass: its ring (a closed figure) and ticks all round, most beyond the surface.
Path Compass() {
  Path path;
  const Point c{150.3, 170.7};
  const double r = 130;
  path.AddEllipse({c.x - r, c.y - r, 2 * r, 2 * r});
  for (int b = 0; b < 360; b += 5) {
    const double t = (b + 0.37) * std::numbers::pi / 180, inner = b % 10 == 0 ? 0.93 : 0.97;
    path.StartFigure();
    path.AddLine({c.x + inner * r * std::cos(t), c.y + inner * r * std::sin(t)},
                 {c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return path;
}

// A route running in and out of the surface with turns, one of them past the edge.
Path Route() {
  Path path;
  const std::vector<Point> pts = {{300, 30.5}, {40.2, 20.7}, {200.4, 90.1}, {60.6, 260.9}, {8, 100.3}, {30.1, 70.2}};
  path.AddLines(pts);
  path.AddArc({10, 60, 40, 40}, 180, 200);
  path.AddLine({70, 80}, {300, 190});
  return path;
}

// An open figure, then a closed one reaching past the surface, then an open one again.
Path OpenClosedOpen() {
  Path path;
  path.AddLine({290, 10.5}, {50.5, 40.5});
  path.AddPolygon(std::vector<Point>{{100.5, 100.5}, {250, 130}, {200, 300}});
  path.StartFigure();
  path.AddLine({10.5, 110.5}, {200, 300});
  path.AddLine({200, 300}, {60.5, 90.5});
  return path;
}

struct Case {
  const char* name;
  Path (*path)();
  Pen pen;
};

// The picture painted on the surface, and the same part of the path painted
// whole on a larger surface.
Image Painted(const Path& path, const Pen& pen, bool clipped) {
  CairoCanvas canvas(kSide, kSide);
  canvas.Clear(kBlack);
  if (clipped) canvas.ClipEllipse({10, 10, 100, 100});
  canvas.DrawPath(pen, path);
  return canvas.ToImage("pieces");
}

Image PaintedWhole(const Path& path, const Pen& pen, bool clipped) {
  CairoCanvas canvas(kSide + kLarger, kSide + kLarger);
  canvas.Clear(kBlack);
  if (clipped) canvas.ClipEllipse({10, 10, 100, 100});
  canvas.DrawPath(pen, path);
  const Image big = canvas.ToImage("whole");
  Image part(kSide, kSide, "whole part");
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      part.Words()[static_cast<size_t>(y) * kSide + x] = big.Words()[static_cast<size_t>(y) * big.Width() + x];
  return part;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// The 3 x 3 pixels around (x, y) are not all one colour: antialiasing gives
// them partial coverage.
bool OnEdge(const Image& p, int x, int y) {
  const uint32_t centre = p.Words()[static_cast<size_t>(y) * kSide + x];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && p.Words()[static_cast<size_t>(ny) * kSide + nx] != centre)
        return true;
    }
  return false;
}

TEST(CairoPathPieces, PiecesLeftOutChangeNoPixel) {
  const Case cases[] = {
      {"compass, thin pen", Compass, Pen{kWhite, 1.0f}},
      {"compass, wide pen", Compass, Pen{kWhite, 6.0f}},
      {"route with turns", Route, Pen{kWhite, 2.0f}},
      {"route, dashed", Route, Pen{kWhite, 1.0f, {8, 3}}},
      {"open, closed and open figures", OpenClosedOpen, Pen{kWhite, 4.0f}},
  };
  for (const Case& c : cases)
    for (bool clipped : {false, true}) {
      const Image pieces = Painted(c.path(), c.pen, clipped);
      const Image whole = PaintedWhole(c.path(), c.pen, clipped);
      int offEdge = 0, most = 0, lit = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const size_t i = static_cast<size_t>(y) * kSide + x;
          lit += whole.Words()[i] != kOpaqueBlackPixel;
          if (pieces.Words()[i] == whole.Words()[i]) continue;
          most = std::max(most, ChannelDifference(pieces.Words()[i], whole.Words()[i]));
          offEdge += !OnEdge(whole, x, y);
        }
      EXPECT_EQ(offEdge, 0) << c.name << (clipped ? ", clipped" : "");
      EXPECT_LE(most, kEdgeLevels) << c.name << (clipped ? ", clipped" : "");
      EXPECT_GT(lit, 100) << c.name << ": the path shows on the surface";
    }
}

}  // namespace path_pieces
}  // namespace gfx
