// Font faces for the cairo backend. Face names the gauges ask for are mapped to
// fonts we ship with the machine image (metric-compatible where one exists), looked
// up once through fontconfig and kept for the life of the process.
#pragma once

#include <string>
#include <string_view>

typedef struct _cairo_font_face cairo_font_face_t;

namespace gfx {

// "Arial" -> "Liberation Sans" and so on; unknown names -> "DejaVu Sans".
std::string MapFontFamily(std::string_view requested);

struct FontFace {
  cairo_font_face_t* face = nullptr;  // owned by the catalog, never null
  double cellPerEm = 1.0;             // (ascent + descent) of a 1-pixel em
  std::string family;                 // the family actually used
};

// Thread-safe; the reference stays valid for the life of the process.
const FontFace& LookupFontFace(std::string_view requested, bool bold);

}  // namespace gfx
