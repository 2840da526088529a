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
// A stamp is made the second time its figure is met: a figure that moves every
// frame is painted in place and costs one look-up.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// Rectangles and ellipses are given by their corner and their size; polylines
// and polygons by their points.
enum class FigureShape : uint8_t { kPolyline, kPolygon, kRectangle, kEllipse };

// The box a figure's outline spans, without its stroke.
Rect FigureBounds(FigureShape shape, std::span<const Point> outline);

// The coverage of a fill or a stroke (A8).
struct StampMask {
  cairo_surface_t* surface = nullptr;  // owned by the stamps; null: nothing to paint
  int x = 0, y = 0;                    // device pixel of its top left corner
  int width = 0, height = 0;
};

struct Stamp {
  StampMask fill, stroke;
};

class FigureStamps {
 public:
  // Stamps and figures met once, kept at most; then all are dropped and met
  // afresh. A stamp holds two masks of at most 52 x 52 pixels (kLargest with
  // antialiasing) and two cairo surfaces: a few megabytes at the very most.
  static constexpr size_t kMostKept = 8192;

  FigureStamps() = default;
  FigureStamps(const FigureStamps&) = delete;
  FigureStamps& operator=(const FigureStamps&) = delete;
  ~FigureStamps();

  // The stamp of a figure given in device pixels, placed for this figure; false
  // when the figure is too large to keep, or met for the first time: then it is
  // painted in place.
  bool Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush, Stamp* out);
  size_t Count() const { return kept_.size(); }

 private:
  // Masks placed from the first point's whole pixel.
  struct Kept {
    bool made = false;  // false: met once, no masks yet
    StampMask fill, stroke;
  };
  Kept Make(FigureShape shape, std::span<const Point> rel, const Pen* pen, bool filled) const;
  void Drop();

  std::unordered_map<std::string, Kept> kept_;
  std::string key_;            // reused for every look-up
  std::vector<Point> rel_;     // the outline from its first point's whole pixel
};

}  // namespace gfx
