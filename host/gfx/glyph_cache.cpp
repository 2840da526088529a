#include "host/gfx/glyph_cache.h"

#include <cairo.h>

#include <cstddef>

namespace gfx {

static_assert(sizeof(PlacedGlyph) == sizeof(cairo_glyph_t) && offsetof(PlacedGlyph, x) == offsetof(cairo_glyph_t, x) &&
              offsetof(PlacedGlyph, y) == offsetof(cairo_glyph_t, y));

namespace {

// Rotated maps make a new scaled font per heading: keep the cache small.
constexpr size_t kMaxTables = 32;

}  // namespace

GlyphCache::~GlyphCache() { Drop(); }

void GlyphCache::Drop() {
  for (Table& t : tables_) cairo_scaled_font_destroy(t.font);
  tables_.clear();
  last_ = 0;
}

GlyphCache::Table* GlyphCache::TableFor(cairo_scaled_font_t* font) {
  if (last_ < tables_.size() && tables_[last_].font == font) return &tables_[last_];
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i].font == font) {
      last_ = i;
      return &tables_[i];
    }
  }
  if (tables_.size() >= kMaxTables) Drop();
  // The reference keeps the pointer from being reused for another font.
  tables_.push_back({});
  tables_.back().font = cairo_scaled_font_reference(font);
  last_ = tables_.size() - 1;
  return &tables_.back();
}

// The glyph and advance cairo itself would use for this character.
bool GlyphCache::Learn(Table& table, unsigned char byte) {
  char utf8[3] = {};
  if (byte < 0x80) {
    utf8[0] = static_cast<char>(byte);
  } else {
    utf8[0] = static_cast<char>(0xC0 | (byte >> 6));
    utf8[1] = static_cast<char>(0x80 | (byte & 0x3F));
  }
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const cairo_status_t status =
      cairo_scaled_font_text_to_glyphs(table.font, 0, 0, utf8, -1, &glyphs, &count, nullptr, nullptr, nullptr);
  const bool ok = status == CAIRO_STATUS_SUCCESS && count == 1;
  if (ok) {
    // One glyph at the origin: its extents' advance is exactly the glyph's metric.
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(table.font, glyphs, 1, &ext);
    table.glyphs[byte] = {glyphs[0].index, ext.x_advance, ext.y_advance};
  }
  cairo_glyph_free(glyphs);
  if (!ok || cairo_scaled_font_status(table.font) != CAIRO_STATUS_SUCCESS) return false;
  table.known.set(byte);
  return true;
}

bool GlyphCache::Place(cairo_scaled_font_t* font, std::string_view latin1, double x, double y,
                       std::vector<PlacedGlyph>* out, double* endX) {
  out->clear();
  if (font == nullptr || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
  Table& table = *TableFor(font);
  for (char ch : latin1) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0) continue;
    if (!table.known.test(b) && !Learn(table, b)) return false;
    const Glyph& g = table.glyphs[b];
    out->push_back({g.index, x, y});
    // Accumulated in the order cairo accumulates, so positions agree to the bit.
    x += g.xAdvance;
    y += g.yAdvance;
  }
  *endX = x;
  return true;
}

}  // namespace gfx
