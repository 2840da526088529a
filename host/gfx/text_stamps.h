// Lines of text a gauge paints over and over (map labels, tags) kept as stamps:
// the coverage of a line's glyphs, worked out once into a mask and from then on
// painted in the text's colour. cairo puts each glyph's image at its place
// rounded to a whole pixel and paints it through its own coverage, so a line is
// keyed by its font, its glyphs and their whole pixels from the first glyph's:
// wherever the line falls within a pixel (a moving map's labels), a copy has
// the pixels the glyphs painted in place have, but where two glyphs'
// antialiased rims share a pixel (cairo then sums them or lays one over the
// other; the stamp's mask is made the same way, on an empty mask).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/gfx/glyph_cache.h"
#include "host/gfx/stamp_masks.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace gfx {

class TextStamps {
 public:
  TextStamps() = default;
  TextStamps(const TextStamps&) = delete;
  TextStamps& operator=(const TextStamps&) = delete;

  // The stamp of a line of glyphs placed in device pixels in font (the face and
  // em size it was made from), and the whole pixel (*x, *y) its mask is placed
  // from; null when a glyph's place rounds either way (within a hair of a
  // half pixel): then it is painted in place.
  const Stamp* Find(cairo_scaled_font_t* font, const void* face, double em, std::span<const PlacedGlyph> glyphs,
                    int* x, int* y);
  size_t Count() const { return masks_.Count(); }
  size_t Bytes() const { return masks_.Bytes(); }
  void NewFrame() { masks_.NewFrame(); }

 private:
  // Making a line's stamp costs about 1.8 times showing its glyphs in place
  // (cairo shows them once for the mask), a copy a quarter of it: a copy pays
  // for about one stamp made, half a stamp kept as margin.
  static constexpr double kMakesPerCopy = 0.5;
  StampMasks masks_{kMakesPerCopy};
  StampScratch scratch_{StampScratch::Surface::kColour};  // masks are worked out on
  std::string key_;                   // reused for every look-up
  std::vector<PlacedGlyph> placed_;   // the glyphs from the first one's whole pixel
};

}  // namespace gfx
