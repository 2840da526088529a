// Small figures a gauge paints over and over (map symbols, traffic targets)
// kept as stamps: the coverage of each one's fill and of its stroke is worked
// out once into a small mask, and from then on the brush and pen colours are
// painted through those masks, which costs a fraction of filling and stroking
// the figure again. cairo paints a figure in place the same way, its colour
// through the coverage of the shape. A stamp is keyed by the figure's outline
// relative to its first point's whole pixel, exactly as given, and its pen's
// width and dashes: a stamp is only ever reused a whole number of pixels away,
// where cairo's grid of 256ths of a pixel puts the outline on the same places
// within the pixels, so a copy has the coverage the figure has in place (the
// stroke's offsets may round a 256th of a pixel apart on a few edge pixels).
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
  // its masks are placed from; null when the figure is too large to keep, or
  // met for the first time: then it is painted in place.
  const Stamp* Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush, int* x,
                    int* y);
  size_t Count() const { return masks_.Count(); }

 private:
  StampMasks masks_;
  std::string key_;         // reused for every look-up
  std::vector<Point> rel_;  // the outline from its first point's whole pixel
};

}  // namespace gfx
