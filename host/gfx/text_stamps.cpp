#include "host/gfx/text_stamps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// The coverage of the glyphs, summed where they overlap, placed from (0, 0).
std::optional<Stamp> MakeTextStamp(StampScratch& scratch, cairo_scaled_font_t* font,
                                   std::span<const PlacedGlyph> glyphs) {
  const auto* cairoGlyphs = reinterpret_cast<const cairo_glyph_t*>(glyphs.data());
  const int count = static_cast<int>(glyphs.size());
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font, cairoGlyphs, count, &ink);
  // Room on every side for cairo putting a glyph on its nearest whole pixel
  // (half a pixel) and for its image's antialiased rim beyond the ink.
  constexpr int kRoom = 3;
  const int x0 = static_cast<int>(std::floor(ink.x_bearing)) - kRoom;
  const int y0 = static_cast<int>(std::floor(ink.y_bearing)) - kRoom;
  const int w = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + kRoom - x0;
  const int h = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + kRoom - y0;
  Stamp stamp;
  if (!(ink.width > 0 && ink.height > 0)) return stamp;
  cairo_t* cr = scratch.Begin(x0, y0, w, h);
  if (cr == nullptr) return std::nullopt;
  cairo_set_scaled_font(cr, font);
  // One call, as the line is painted in place: cairo sums glyphs it finds
  // overlapping in one mask, and lays the others one over the other.
  cairo_show_glyphs(cr, cairoGlyphs, count);
  stamp.fill = scratch.End();
  return stamp;
}

bool NearHalf(double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; }

}  // namespace

const Stamp* TextStamps::Find(cairo_scaled_font_t* font, const void* face, double em,
                              std::span<const PlacedGlyph> glyphs, int* x, int* y) {
  if (glyphs.empty() || font == nullptr) return nullptr;
  for (const PlacedGlyph& g : glyphs)
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return nullptr;
  // cairo paints each glyph's image at its place rounded to the nearest whole
  // pixel (halves up): the line is its glyphs at those pixels, from the first
  // glyph's. A place within a hair of a half, where the rounding might go
  // either way, is painted in place.
  const double pixelX = std::floor(glyphs[0].x + 0.5), pixelY = std::floor(glyphs[0].y + 0.5);
  placed_.clear();
  KeyWriter key(key_, sizeof face + sizeof em + glyphs.size() * (sizeof glyphs[0].index + 2 * sizeof(int32_t)));
  key.Put(face);
  key.Put(em);
  for (const PlacedGlyph& g : glyphs) {
    if (NearHalf(g.x) || NearHalf(g.y)) return nullptr;
    placed_.push_back({g.index, std::floor(g.x + 0.5) - pixelX, std::floor(g.y + 0.5) - pixelY});
    key.Put(g.index);
    key.Put(static_cast<int32_t>(placed_.back().x));
    key.Put(static_cast<int32_t>(placed_.back().y));
  }
  *x = static_cast<int>(pixelX);
  *y = static_cast<int>(pixelY);
  return masks_.Find(key_, [&] { return MakeTextStamp(scratch_, font, placed_); });
}

}  // namespace gfx
