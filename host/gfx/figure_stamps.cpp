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

template <typename T>
void Put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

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

FigureStamps::~FigureStamps() { Drop(); }

void FigureStamps::Drop() {
  for (auto& [key, kept] : kept_)
    for (StampMask* mask : {&kept.fill, &kept.stroke})
      if (mask->surface != nullptr) cairo_surface_destroy(mask->surface);
  kept_.clear();
}

bool FigureStamps::Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush,
                        Stamp* out) {
  if (device.empty() || (GivenBySize(shape) && device.size() != 2)) return false;
  for (const Point& p : device)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const double room = StrokeRoom(pen);
  const Rect bounds = FigureBounds(shape, device);
  if (bounds.w + 2 * room > kLargest || bounds.h + 2 * room > kLargest) return false;

  // The first point's whole pixel; the outline from it, exact (a whole number
  // taken from a coordinate leaves its fraction as it is).
  const double pixelX = std::floor(device[0].x), pixelY = std::floor(device[0].y);
  rel_.clear();
  for (size_t i = 0; i < device.size(); ++i) {
    const bool size = GivenBySize(shape) && i == 1;
    rel_.push_back(size ? device[i] : Point{device[i].x - pixelX, device[i].y - pixelY});
  }

  key_.clear();
  Put(key_, shape);
  Put(key_, static_cast<uint8_t>(pen != nullptr));
  if (pen != nullptr) {
    Put(key_, pen->width);
    Put(key_, pen->style);
    Put(key_, static_cast<uint32_t>(pen->dashes.size()));
    for (float d : pen->dashes) Put(key_, d);
  }
  Put(key_, static_cast<uint8_t>(brush != nullptr));
  for (const Point& p : rel_) {
    Put(key_, p.x);
    Put(key_, p.y);
  }

  auto it = kept_.find(key_);
  if (it == kept_.end()) {
    if (kept_.size() >= kMostKept) Drop();
    kept_.emplace(key_, Kept{});
    return false;
  }
  if (!it->second.made) it->second = Make(shape, rel_, pen, brush != nullptr);
  *out = {it->second.fill, it->second.stroke};
  for (StampMask* mask : {&out->fill, &out->stroke}) {
    mask->x += static_cast<int>(pixelX);
    mask->y += static_cast<int>(pixelY);
  }
  return true;
}

namespace {

// The pixels of an A8 surface that hold any coverage, copied to a mask of
// their own placed from the surface's corner (x0, y0).
StampMask CroppedMask(cairo_surface_t* full, int x0, int y0) {
  cairo_surface_flush(full);
  const unsigned char* data = cairo_image_surface_get_data(full);
  const int stride = cairo_image_surface_get_stride(full);
  const int w = cairo_image_surface_get_width(full), h = cairo_image_surface_get_height(full);
  int l = w, r = -1, t = h, b = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (data[static_cast<ptrdiff_t>(y) * stride + x] == 0) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  StampMask mask;
  if (r < l || b < t) return mask;
  mask.width = r - l + 1, mask.height = b - t + 1;
  mask.x = x0 + l, mask.y = y0 + t;
  mask.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
  cairo_surface_flush(mask.surface);
  unsigned char* to = cairo_image_surface_get_data(mask.surface);
  const int toStride = cairo_image_surface_get_stride(mask.surface);
  for (int y = 0; y < mask.height; ++y)
    std::memcpy(to + static_cast<ptrdiff_t>(y) * toStride, data + static_cast<ptrdiff_t>(y + t) * stride + l,
                static_cast<size_t>(mask.width));
  cairo_surface_mark_dirty(mask.surface);
  return mask;
}

}  // namespace

// The coverage of the figure's fill and of its stroke, placed from its first
// point's whole pixel, each worked out as the canvas paints it in place.
FigureStamps::Kept FigureStamps::Make(FigureShape shape, std::span<const Point> pts, const Pen* pen,
                                      bool filled) const {
  const double room = StrokeRoom(pen);
  const Rect bounds = FigureBounds(shape, pts);
  // The surface's corner, in whole pixels from the first point's pixel.
  const int x0 = static_cast<int>(std::floor(bounds.x - room)), y0 = static_cast<int>(std::floor(bounds.y - room));
  const int w = static_cast<int>(std::ceil(bounds.Right() + room)) - x0;
  const int h = static_cast<int>(std::ceil(bounds.Bottom() + room)) - y0;
  Kept kept;
  kept.made = true;
  for (StampMask* mask : {&kept.fill, &kept.stroke}) {
    const bool stroke = mask == &kept.stroke;
    if (stroke ? pen == nullptr : !filled) continue;
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(full);
    SetFigureStyle(cr);
    cairo_translate(cr, -x0, -y0);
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
    cairo_destroy(cr);
    *mask = CroppedMask(full, x0, y0);
    cairo_surface_destroy(full);
  }
  return kept;
}

}  // namespace gfx
