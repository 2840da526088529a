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
    if (kept.surface != nullptr) cairo_surface_destroy(kept.surface);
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
    Put(key_, pen->argb);
    Put(key_, pen->width);
    Put(key_, pen->style);
    Put(key_, static_cast<uint32_t>(pen->dashes.size()));
    for (float d : pen->dashes) Put(key_, d);
  }
  Put(key_, static_cast<uint8_t>(brush != nullptr));
  if (brush != nullptr) Put(key_, brush->argb);
  for (int32_t v : rel_) Put(key_, v);

  auto it = kept_.find(key_);
  if (it == kept_.end()) {
    if (kept_.size() >= kMostStamps) Drop();
    it = kept_.emplace(key_, Make(shape, static_cast<double>(phaseX) / kPhaseSteps,
                                  static_cast<double>(phaseY) / kPhaseSteps, rel_, pen, brush))
             .first;
  }
  const Kept& k = it->second;
  *out = {k.surface, static_cast<int>(pixelX) + k.dx, static_cast<int>(pixelY) + k.dy, k.width, k.height};
  return true;
}

// Paints the figure with its first point at the phase, as the canvas would,
// and keeps only the pixels it touched.
FigureStamps::Kept FigureStamps::Make(FigureShape shape, double phaseX, double phaseY, std::span<const int32_t> rel,
                                      const Pen* pen, const Brush* brush) const {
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
  cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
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
  FillAndStroke(cr, pen, brush);
  cairo_destroy(cr);
  cairo_surface_flush(full);

  // The touched pixels' bounds: copies then paint no more than those.
  const unsigned char* data = cairo_image_surface_get_data(full);
  const int stride = cairo_image_surface_get_stride(full);
  int l = w, r = -1, t = h, b = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if (row[x] == 0) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  }
  Kept k;
  if (r >= l && b >= t) {
    k.width = r - l + 1, k.height = b - t + 1;
    k.dx = x0 + l, k.dy = y0 + t;
    k.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k.width, k.height);
    cairo_surface_flush(k.surface);
    unsigned char* to = cairo_image_surface_get_data(k.surface);
    const int toStride = cairo_image_surface_get_stride(k.surface);
    for (int y = 0; y < k.height; ++y)
      std::memcpy(to + static_cast<ptrdiff_t>(y) * toStride, data + static_cast<ptrdiff_t>(y + t) * stride + l * 4,
                  static_cast<size_t>(k.width) * 4);
    cairo_surface_mark_dirty(k.surface);
  }
  cairo_surface_destroy(full);
  return k;
}

}  // namespace gfx
