#include "host/gfx/figure_stamps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/gfx/cairo_figures.h"

namespace gfx {

namespace {

// Where a figure's first point falls within its pixel, in these steps; a
// quarter pixel keeps a copy's edges within an eighth of a pixel of the figure.
constexpr int kPhaseSteps = 4;
// The outline relative to its first point, in these steps (a 128th of a pixel at most off).
constexpr int kOutlineSteps = 64;
// Figures wider or taller than this (device pixels, with the stroke's room) are
// painted in place: they are seldom repeated, and a copy would cost as much.
constexpr double kLargest = 48.0;
// Rotated maps and moving targets make new phases and shapes: keep the set bounded.
constexpr size_t kMostStamps = 4096;

template <typename T>
void Put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

FigureStamps::~FigureStamps() { Drop(); }

void FigureStamps::Drop() {
  for (auto& [key, kept] : kept_)
    for (StampMask* mask : {&kept.fill, &kept.stroke})
      if (mask->surface != nullptr) cairo_surface_destroy(mask->surface);
  kept_.clear();
}

bool FigureStamps::Find(FigureShape shape, std::span<const Point> device, const Pen* pen, const Brush* brush,
                        Stamp* out) {
  if (device.empty()) return false;
  const double room = StrokeRoom(pen);
  double left = device[0].x, right = left, top = device[0].y, bottom = top;
  for (const Point& p : device) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  if (right - left + 2 * room > kLargest || bottom - top + 2 * room > kLargest) return false;

  // The first point's pixel and quarter within it; the rest relative to it.
  const double qx = std::round(device[0].x * kPhaseSteps), qy = std::round(device[0].y * kPhaseSteps);
  const double pixelX = std::floor(qx / kPhaseSteps), pixelY = std::floor(qy / kPhaseSteps);
  const auto phaseX = static_cast<int8_t>(qx - pixelX * kPhaseSteps);
  const auto phaseY = static_cast<int8_t>(qy - pixelY * kPhaseSteps);
  rel_.clear();
  for (const Point& p : device) {
    rel_.push_back(static_cast<int32_t>(std::lround((p.x - device[0].x) * kOutlineSteps)));
    rel_.push_back(static_cast<int32_t>(std::lround((p.y - device[0].y) * kOutlineSteps)));
  }

  key_.clear();
  Put(key_, shape);
  Put(key_, phaseX);
  Put(key_, phaseY);
  Put(key_, static_cast<uint8_t>(pen != nullptr));
  if (pen != nullptr) {
    Put(key_, pen->width);
    Put(key_, pen->style);
    Put(key_, static_cast<uint32_t>(pen->dashes.size()));
    for (float d : pen->dashes) Put(key_, d);
  }
  Put(key_, static_cast<uint8_t>(brush != nullptr));
  for (int32_t v : rel_) Put(key_, v);

  auto it = kept_.find(key_);
  if (it == kept_.end()) {
    if (kept_.size() >= kMostStamps) Drop();
    it = kept_.emplace(key_, Make(shape, static_cast<double>(phaseX) / kPhaseSteps,
                                  static_cast<double>(phaseY) / kPhaseSteps, rel_, pen, brush != nullptr))
             .first;
  }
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

// The coverage of the figure's fill and of its stroke, with its first point at
// the phase, each worked out as the canvas paints it in place.
FigureStamps::Kept FigureStamps::Make(FigureShape shape, double phaseX, double phaseY, std::span<const int32_t> rel,
                                      const Pen* pen, bool filled) const {
  const double room = StrokeRoom(pen);
  std::vector<Point> pts;
  for (size_t i = 0; i + 1 < rel.size(); i += 2)
    pts.push_back({phaseX + static_cast<double>(rel[i]) / kOutlineSteps, phaseY + static_cast<double>(rel[i + 1]) / kOutlineSteps});
  double left = pts[0].x, right = left, top = pts[0].y, bottom = top;
  for (const Point& p : pts) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // The surface's corner, in whole pixels from the first point's pixel.
  const int x0 = static_cast<int>(std::floor(left - room)), y0 = static_cast<int>(std::floor(top - room));
  const int w = static_cast<int>(std::ceil(right + room)) - x0, h = static_cast<int>(std::ceil(bottom + room)) - y0;
  Kept kept;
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
        cairo_rectangle(cr, pts[0].x, pts[0].y, pts[1].x - pts[0].x, pts[1].y - pts[0].y);
        break;
      case FigureShape::kEllipse:
        AppendArc(cr, Rect::FromLTRB(pts[0].x, pts[0].y, pts[1].x, pts[1].y), 0, 360);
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
