// The canvas draws text from its own glyph tables: the pixels must be the ones
// cairo's own text call paints, to the bit, in every font and transform.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/font_catalog.h"
#include "host/gfx/latin1.h"

namespace gfx {
namespace {

constexpr int kRunW = 120, kRunH = 60;
const Argb kRunGreen = MakeArgb(0, 255, 0);

struct GlyphCase {
  const char* name;
  std::string text;
  Font font;
  // The turn is about the middle of the 120 x 60 surface, the same point for the reference and the
  // canvas.
  double rotate;  // degrees about (60, 30)
  // Left end of the baseline, in coordinates before the rotation is applied.
  Point at;
};

// What cairo_show_text paints for one baseline-anchored, left-aligned line.
std::vector<uint32_t> ShowTextReference(const GlyphCase& c) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRunW, kRunH);
  cairo_t* cr = cairo_create(s);
  cairo_font_options_t* o = cairo_font_options_create();
  // The words are compared bit for bit, so these options count: hinting would change the glyph
  // shapes, and hinted metrics would round the advances and shift later letters.
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
  // Cairo applies the latest call to a point first: a point is moved by (-60, -30), turned about
  // the origin, then moved back. The test gives the canvas the same three steps in the same order.
  cairo_translate(cr, 60, 30);
  cairo_rotate(cr, c.rotate * 3.14159265358979323846 / 180.0);
  cairo_translate(cr, -60, -30);
  const FontFace& face = LookupFontFace(c.font.family, c.font.bold);
  cairo_set_font_face(cr, face.face);
  cairo_set_font_size(cr, c.font.size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_set_source_rgba(cr, 0, 1, 0, 1);
  // Subtracting the ascent and adding it again is no empty step: in floating point the sum can
  // differ from c.at.y in its last bits, so shortening it could move the baseline a hair.
  cairo_move_to(cr, c.at.x, (c.at.y - fe.ascent) + fe.ascent);  // as the layout places the baseline
  // Cairo wants UTF-8 that ends at a NUL, while the cases hold one byte per character: 0xB0 has to
  // become 0xC2 0xB0. A NUL left in the converted string would cut the text off there.
  cairo_show_text(cr, Latin1ToUtf8(c.text).c_str());
  // Cairo may still hold drawing back; the flush must come before the pixels are read directly.
  cairo_surface_flush(s);
  std::vector<uint32_t> words(static_cast<size_t>(kRunW) * kRunH);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Rows are copied one at a time because the stride may be longer than the 480 bytes of 120
  // pixels. The data belongs to the surface, so the copy is made before that is destroyed.
  for (int y = 0; y < kRunH; ++y) std::memcpy(&words[static_cast<size_t>(y) * kRunW], data + y * stride, kRunW * 4);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return words;
}

TEST(CairoGlyphText, PixelsAreCairosOwnText) {
  const GlyphCase cases[] = {
      {"plain", "N1 WP003", {"Arial", 13.0f}, 0, {3.25, 20.5}},
      {"degree sign", std::string("HDG 045\xB0 M"), {"Lucida Console", 12.0f}, 0, {2, 40}},
      {"NUL bytes skipped", std::string("AB\0CD", 5), {"Arial Narrow", 14.0f, true}, 0, {5.5, 30}},
      {"rotated map label", "KSEA 12/34", {"Tahoma", 11.0f, true}, 33.0, {10, 35.75}},
      {"accented", std::string("\xC9\xE8\xFC\xF1 \xB1 1/2"), {"Courier New", 12.0f}, -71.5, {8, 28}},
  };
  for (const GlyphCase& c : cases) {
    // One canvas serves both passes of a case; ResetState and Clear give each pass the same start.
    CairoCanvas canvas(kRunW, kRunH);
    // The same font twice: the second run comes from the filled tables.
    for (int pass = 0; pass < 2; ++pass) {
      canvas.ResetState();
      canvas.Clear(0);
      canvas.Translate(60, 30);
      canvas.Rotate(c.rotate);
      canvas.Translate(-60, -30);
      canvas.DrawText(c.text, c.at, c.font, kRunGreen, {HAlign::kLeft, VAnchor::kBaseline, std::nullopt});
      const Image got = canvas.ToImage(c.name);
      const std::vector<uint32_t> want = ShowTextReference(c);
      ASSERT_EQ(got.Words().size(), want.size());
      // This reads want.size() words from the canvas picture without a bound of its own, so the
      // size check above has to stop the test first.
      EXPECT_TRUE(std::equal(want.begin(), want.end(), got.Words().begin())) << c.name << " pass " << pass;
      // Two blank pictures would also be equal: more than 20 painted pixels show that the case
      // really drew text.
      EXPECT_GT(std::count_if(want.begin(), want.end(), [](uint32_t w) { return w != 0; }), 20) << c.name;
    }
  }
}

// Widths come from the same tables: they must agree with cairo's own extents.
TEST(CairoGlyphText, MeasureIsCairosAdvance) {
  // The spaces tell an advance from an ink width, as they move the pen but paint nothing. The
  // empty text must measure as cairo's zero advance.
  const char* texts[] = {"N1", "HDG 045\xB0", "  spaced  ", ""};
  for (const char* t : texts) {
    CairoCanvas canvas(10, 10);
    const Font f{"Arial", 13.0f};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(s);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    cairo_set_font_face(cr, LookupFontFace(f.family, f.bold).face);
    cairo_set_font_size(cr, f.size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, Latin1ToUtf8(t).c_str(), &te);
    // Exact equality, with no tolerance: the canvas must arrive at the same double as cairo, not
    // merely a close one.
    EXPECT_EQ(canvas.MeasureText(t, f).width, te.x_advance) << t;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
}

}  // namespace
}  // namespace gfx
