// Small figures a gauge paints over and over (map symbols, traffic targets)
// kept as stamps: the coverage of each one's fill and of its stroke is worked
// out once into a small mask, and from then on the brush and pen colours are
// painted through those masks at whole-pixel places, which costs a fraction of
// filling and stroking it again. cairo paints a figure in place the same way,
// its colour through the coverage of the shape, so pixels the figure covers
// wholly or not at all come out the same. A stamp is keyed by its outline
// relative to its first point, the pen's width and dashes, and where that point
// falls within its pixel, in quarters of a pixel: a copy differs from the
// figure painted in place only on its edge pixels (the outline moves by at
// most an eighth of a pixel).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

enum class FigureShape : uint8_t { kPolyline, kPolygon, kRectangle, kEllipse };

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
  FigureStamps() = default;
  FigureStamps(const FigureStamps&) = delete;
  FigureStamps& operator=(const FigureStamps&) = delete;
  ~FigureStamps();

  // The stamp of a figure given in device pixels (a polyline's or polygon's
  // points; a rectangle's or ellipse's corner and far corner), placed for
  // this figure; false when the figure is too large to keep as a stamp.
  bool Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush, Stamp* out);

 private:
  // Masks placed from the first point's whole pixel.
  struct Kept {
    StampMask fill, stroke;
  };
  Kept Make(FigureShape shape, double phaseX, double phaseY, std::span<const int32_t> rel, const Pen* pen,
            bool filled) const;
  void Drop();

  std::unordered_map<std::string, Kept> kept_;
  std::string key_;                 // reused for every look-up
  std::vector<int32_t> rel_;        // the outline in steps from its first point
};

}  // namespace gfx
