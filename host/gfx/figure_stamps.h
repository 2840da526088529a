// Small figures a gauge paints over and over (map symbols, traffic targets)
// kept as stamps: the coverage of each one's fill and of its stroke is worked
// out once into a small mask, and from then on the brush and pen colours are
// painted through those masks, which costs a fraction of filling and stroking
// the figure again. cairo paints a figure in place the same way, its colour
// through the coverage of the shape. A moving map puts its symbols at a new
// place within their pixels every frame, so a stamp is kept for each of 16 x 16
// places within a pixel: it is keyed by the figure's outline on cairo's grid of
// 256ths of a pixel from its first point, that point at its nearest place, and
// its pen's width and dashes. A copy stands up to 1/32 of a pixel (and a 256th
// for each later point's rounding) from the figure in place: pixels a full
// pixel from its outline are the same; an edge pixel may change by a sample
// row of cairo's 15 a pixel and the shift along the edge, 35 levels at most.
//
// A larger figure is seldom painted again where it was (a moving map's route
// moves every frame), but a display's fixed frame is (the compass ring): once
// the surface's size is given (SetSurface), a large figure painted at the very
// place the frame before painted it is kept, at that place, cut to the surface,
// and copied from then on; its copy is the figure to the bit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/gfx/canvas.h"
#include "host/gfx/stamp_masks.h"

namespace gfx {

// Rectangles and ellipses are given by their corner and their size; polylines
// and polygons by their points.
enum class FigureShape : uint8_t { kPolyline, kPolygon, kRectangle, kEllipse };

// The box a figure's outline spans, without its stroke.
Rect FigureBounds(FigureShape shape, std::span<const Point> outline);

class FigureStamps {
 public:
  FigureStamps() = default;
  FigureStamps(const FigureStamps&) = delete;
  FigureStamps& operator=(const FigureStamps&) = delete;

  // The stamp of a figure given in device pixels, and the whole pixel (*x, *y)
  // its masks are placed from; null when the figure is too large to keep: then
  // it is painted in place.
  const Stamp* Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush, int* x,
                    int* y);
  size_t Count() const { return masks_.Count(); }
  size_t Bytes() const { return masks_.Bytes(); }
  void NewFrame();
  // The surface figures are painted on, in pixels: large figures are then
  // kept as they repeat (none while it is 0 x 0).
  void SetSurface(int width, int height) { surfaceWidth_ = width, surfaceHeight_ = height; }

 private:
  const Stamp* FindLarge(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush, int* x,
                         int* y);
  // A small figure's outline is kept from its stamp place, a large one's where it lies.
  enum class KeyKind : uint8_t { kPlaced, kWhereItLies };
  // The key sized for its outline, with its fields but the outline written: its
  // kind, shape, pen and brush.
  KeyWriter PutStyle(size_t outlineBytes, KeyKind kind, FigureShape shape, const Pen* pen, const Brush* brush);

  // The large figures' keys (hashed) met in this frame and the one before; at
  // most this many a frame are remembered.
  static constexpr size_t kMostLargeAFrame = 256;
  std::vector<uint64_t> largeThisFrame_, largeLastFrame_;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  // Measured on a map's symbols (outlines of 2 to 13 points, rings, filled
  // and stroked): making a stamp and copying it costs 1.1 to 1.5 times painting
  // the figure in place, a copy 0.03 to 0.17 of it; a copy pays for at least
  // 1.7 stamps made, of the dearest kind against the cheapest.
  static constexpr double kMakesPerCopy = 1.5;
  StampMasks masks_{kMakesPerCopy};
  StampScratch scratch_;    // masks are worked out on
  std::string key_;         // reused for every look-up
  std::vector<Point> rel_;  // the outline from its first point's whole pixel
};

}  // namespace gfx
