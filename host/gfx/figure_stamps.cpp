#include "host/gfx/figure_stamps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/gfx/cairo_figures.h"

namespace gfx {

namespace {

// Figures wider or taller than this (device pixels, with the stroke's room) are
// painted in place: they are seldom repeated, and a copy would cost as much.
constexpr double kLargest = 48.0;

// cairo places an outline on a grid of 256ths of a pixel. A stamp holds the
// outline on that grid, its first point at one of 16 x 16 places within its
// whole pixel: a figure within 1/32 of a pixel of a place is copied from the
// stamp made there (see figure_stamps.h for what that changes).
constexpr int kGrid = 256;
constexpr int kPlaceStep = kGrid / 16;

// A length in grid steps.
int32_t OnGrid(double v) { return static_cast<int32_t>(std::nearbyint(v * kGrid)); }

// The stamp place nearest a point's place within its pixel, in grid steps (16 is the next pixel's first).
int32_t NearestPlace(double withinPixel) { return (OnGrid(withinPixel) + kPlaceStep / 2) / kPlaceStep * kPlaceStep; }

bool GivenBySize(FigureShape shape) { return shape == FigureShape::kRectangle || shape == FigureShape::kEllipse; }

}  // namespace

Rect FigureBounds(FigureShape shape, std::span<const Point> pts) {
  if (GivenBySize(shape)) return {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
  double left = pts[0].x, right = left, top = pts[0].y, bottom = top;
  for (const Point& p : pts) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return Rect::FromLTRB(left, top, right, bottom);
}

namespace {

// The coverage of the figure's fill and of its stroke, placed from its first
// point's whole pixel, each worked out as the canvas paints it in place.
// within: the whole pixels the masks are cut to (none: all the figure covers).
std::optional<Stamp> MakeFigureStamp(StampScratch& scratch, FigureShape shape, std::span<const Point> pts,
                                     const Pen* pen, bool filled, const Rect* within = nullptr) {
  const double room = StrokeRoom(pen);
  const Rect bounds = FigureBounds(shape, pts);
  // The surface's corner, in whole pixels from the first point's pixel.
  int x0 = static_cast<int>(std::floor(bounds.x - room)), y0 = static_cast<int>(std::floor(bounds.y - room));
  int right = static_cast<int>(std::ceil(bounds.Right() + room));
  int bottom = static_cast<int>(std::ceil(bounds.Bottom() + room));
  if (within != nullptr) {
    x0 = std::max(x0, static_cast<int>(within->x)), y0 = std::max(y0, static_cast<int>(within->y));
    right = std::min(right, static_cast<int>(within->Right()));
    bottom = std::min(bottom, static_cast<int>(within->Bottom()));
    if (right <= x0 || bottom <= y0) return std::nullopt;
  }
  const int w = right - x0, h = bottom - y0;
  Stamp kept;
  for (StampMask* mask : {&kept.fill, &kept.stroke}) {
    const bool stroke = mask == &kept.stroke;
    if (stroke ? pen == nullptr : !filled) continue;
    cairo_t* cr = scratch.Begin(x0, y0, w, h);
    if (cr == nullptr) return std::nullopt;
    switch (shape) {
      case FigureShape::kPolyline:
        AppendPolygon(cr, pts, 0.0);
        break;
      case FigureShape::kPolygon:
        AppendPolygon(cr, pts, 0.0);
        cairo_close_path(cr);
        break;
      case FigureShape::kRectangle:
        cairo_rectangle(cr, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        break;
      case FigureShape::kEllipse:
        AppendArc(cr, {pts[0].x, pts[0].y, pts[1].x, pts[1].y}, 0, 360);
        cairo_close_path(cr);
        break;
    }
    if (stroke) {
      SetPen(cr, *pen);
      cairo_set_source_rgba(cr, 0, 0, 0, 1);  // the coverage alone
      cairo_stroke(cr);
    } else {
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }
    *mask = scratch.End();
  }
  return kept;
}

}  // namespace

const Stamp* FigureStamps::Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush,
                                int* x, int* y) {
  if (device.empty() || (GivenBySize(shape) && device.size() != 2)) return nullptr;
  for (const Point& p : device)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
  const double room = StrokeRoom(pen);
  const Rect bounds = FigureBounds(shape, device);
  if (bounds.w + 2 * room > kLargest || bounds.h + 2 * room > kLargest) return FindLarge(shape, device, pen, brush, x, y);

  // The first point's whole pixel; the outline from it on the grid, the first
  // point moved to its nearest stamp place and the others kept where they lie
  // from it (a box's size as it is).
  const double pixelX = std::floor(device[0].x), pixelY = std::floor(device[0].y);
  const int32_t placeX = NearestPlace(device[0].x - pixelX), placeY = NearestPlace(device[0].y - pixelY);
  KeyWriter key = PutStyle(device.size() * 2 * sizeof(int32_t), KeyKind::kPlaced, shape, pen, brush);
  rel_.clear();
  for (size_t i = 0; i < device.size(); ++i) {
    const bool size = GivenBySize(shape) && i == 1;
    const int32_t gx = size ? OnGrid(device[i].x) : placeX + OnGrid(device[i].x - device[0].x);
    const int32_t gy = size ? OnGrid(device[i].y) : placeY + OnGrid(device[i].y - device[0].y);
    key.Put(gx);
    key.Put(gy);
    rel_.push_back({static_cast<double>(gx) / kGrid, static_cast<double>(gy) / kGrid});
  }

  *x = static_cast<int>(pixelX);
  *y = static_cast<int>(pixelY);
  return masks_.Find(key_, [&] { return MakeFigureStamp(scratch_, shape, rel_, pen, brush != nullptr); });
}

KeyWriter FigureStamps::PutStyle(size_t outlineBytes, KeyKind kind, FigureShape shape, const Pen* pen,
                                 const Brush* brush) {
  const size_t penBytes = pen == nullptr ? 0 : sizeof pen->width + sizeof pen->style + sizeof(uint32_t) +
                                                   pen->dashes.size() * sizeof(float);
  KeyWriter key(key_, sizeof kind + sizeof shape + 2 * sizeof(uint8_t) + penBytes + outlineBytes);
  key.Put(kind);
  key.Put(shape);
  key.Put(static_cast<uint8_t>(pen != nullptr));
  if (pen != nullptr) {
    key.Put(pen->width);
    key.Put(pen->style);
    key.Put(static_cast<uint32_t>(pen->dashes.size()));
    for (float d : pen->dashes) key.Put(d);
  }
  key.Put(static_cast<uint8_t>(brush != nullptr));
  return key;
}

void FigureStamps::NewFrame() {
  masks_.NewFrame();
  std::swap(largeThisFrame_, largeLastFrame_);
  largeThisFrame_.clear();
}

// Keyed by its outline on cairo's grid where it lies: a copy is then the
// figure as cairo paints it there (each point on the same grid step, the
// region's corner a whole pixel), to the bit.
const Stamp* FigureStamps::FindLarge(FigureShape shape, std::span<const Point> device, const Pen* pen,
                                     const Brush* brush, int* x, int* y) {
  if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) return nullptr;
  KeyWriter key = PutStyle(device.size() * 2 * sizeof(int32_t), KeyKind::kWhereItLies, shape, pen, brush);
  for (const Point& p : device) {
    key.Put(OnGrid(p.x));
    key.Put(OnGrid(p.y));
  }
  const uint64_t hash = StampMasks::KeyHash(key_);
  const bool repeated = std::find(largeLastFrame_.begin(), largeLastFrame_.end(), hash) != largeLastFrame_.end();
  if (largeThisFrame_.size() < kMostLargeAFrame) largeThisFrame_.push_back(hash);
  *x = 0, *y = 0;
  const Rect surface{0, 0, static_cast<double>(surfaceWidth_), static_cast<double>(surfaceHeight_)};
  return masks_.Find(
      key_, [&] { return MakeFigureStamp(scratch_, shape, device, pen, brush != nullptr, &surface); }, repeated);
}

}  // namespace gfx
