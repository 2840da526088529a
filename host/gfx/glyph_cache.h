// Latin-1 text as cairo glyphs, placed exactly as cairo_show_text and
// cairo_text_extents place them, without their UTF-8 decoding and per-character
// lookups on every call: the gauges redraw the same few fonts every frame.
#pragma once

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace gfx {

struct PlacedGlyph {
  unsigned long index;  // laid out as cairo_glyph_t
  double x, y;
};

class GlyphCache {
 public:
  GlyphCache() = default;
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;
  ~GlyphCache();

  // Glyphs of one line (NUL bytes skipped, as the UTF-8 conversion does) starting
  // at (x, y); returns the pen position after the last glyph. False when the font
  // cannot map a character one to one: then draw through cairo's text calls.
  bool Place(cairo_scaled_font_t* font, std::string_view latin1, double x, double y, std::vector<PlacedGlyph>* out,
             double* endX);

 private:
  struct Glyph {
    unsigned long index = 0;
    double xAdvance = 0, yAdvance = 0;
  };
  struct Table {
    cairo_scaled_font_t* font = nullptr;  // referenced while cached
    std::array<Glyph, 256> glyphs{};
    std::bitset<256> known;
  };

  Table* TableFor(cairo_scaled_font_t* font);
  bool Learn(Table& table, unsigned char byte);
  void Drop();

  std::vector<Table> tables_;
  size_t last_ = 0;
};

}  // namespace gfx
