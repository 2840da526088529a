#include "host/gfx/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "host/gfx/arc_geometry.h"
#include "host/gfx/font_catalog.h"
#include "host/gfx/latin1.h"
#include "host/gfx/text_layout.h"

namespace gfx {

namespace {

double Unit(uint8_t v) { return v / 255.0; }

bool Opaque(Argb c) { return AlphaOf(c) == 255; }

bool SamePen(const Pen& a, const Pen& b) {
  return a.argb == b.argb && a.width == b.width && a.style == b.style && a.dashes == b.dashes;
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height) : Canvas(width, height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, Width()), std::max(1, Height()));
  originSurface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  origin_ = cairo_create(originSurface_);
  NewContext();
}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(origin_);
  cairo_surface_destroy(originSurface_);
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void CairoCanvas::NewContext() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  cr_ = cairo_create(surface_);
  saveDepth_ = 0;
  inkPending_ = strokePending_ = false;
  pendingGlyphs_.clear();
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr_, 10.0);
  // Fixed rendering options so that pictures do not depend on the desktop settings.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

void CairoCanvas::Check() {
  if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return;
  NewContext();
  CountDropped();
}

// A run of strokes and texts in one opaque colour is painted at once: the strokes
// of one pen as one path (each figure its own sub-path, so no joins between
// them and dashes start afresh) and the glyphs of one font in one call. In one
// colour the order of what is painted does not matter; where two figures cover
// the same pixel partly, the pixel may round a little differently than when
// they were painted one by one, and nowhere else. A run ends at anything else:
// another colour, a fill, an image, a transform, clip or restore, a read of
// the pixels.
void CairoCanvas::FlushInk() {
  FlushStroke();
  FlushGlyphs();
  inkPending_ = false;
}

void CairoCanvas::FlushStroke() {
  if (!strokePending_) return;
  strokePending_ = false;
  SetPen(strokePen_);
  cairo_stroke(cr_);
  Check();
}

void CairoCanvas::FlushGlyphs() {
  if (pendingGlyphs_.empty()) return;
  cairo_set_font_face(cr_, glyphFace_);
  cairo_set_font_size(cr_, glyphEm_);
  SetSource(inkColour_);
  cairo_show_glyphs(cr_, reinterpret_cast<const cairo_glyph_t*>(pendingGlyphs_.data()),
                    static_cast<int>(pendingGlyphs_.size()));
  pendingGlyphs_.clear();
  Check();
}

void CairoCanvas::JoinInk(Argb colour) {
  if (inkPending_ && inkColour_ == colour) return;
  FlushInk();
  inkPending_ = true;
  inkColour_ = colour;
}

// Starts a figure's path: a sub-path of the pending stroke when the figure is
// only stroked, in an opaque colour; otherwise what is pending is painted first.
bool CairoCanvas::BeginFigure(const Pen* pen, const Brush* brush) {
  if (pen == nullptr || brush != nullptr || !Opaque(pen->argb)) {
    FlushInk();
    cairo_new_path(cr_);
    return false;
  }
  JoinInk(pen->argb);
  if (strokePending_ && !SamePen(strokePen_, *pen)) FlushStroke();
  if (strokePending_) {
    cairo_new_sub_path(cr_);
  } else {
    cairo_new_path(cr_);
    strokePen_ = *pen;
  }
  return true;
}

void CairoCanvas::EndFigure(bool joined, const Pen* pen, const Brush* brush) {
  if (!joined) {
    Paint(pen, brush);
    return;
  }
  strokePending_ = true;
  Check();
}

bool CairoCanvas::WritePng(const std::string& path) {
  FlushInk();
  cairo_surface_flush(surface_);
  const std::string tmp = path + ".part";
  if (cairo_surface_write_to_png(surface_, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

Argb CairoCanvas::Pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  FlushInk();
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  const uint32_t a = px >> 24;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return MakeArgb(un((px >> 16) & 0xFF), un((px >> 8) & 0xFF), un(px & 0xFF), static_cast<uint8_t>(a));
}

Image CairoCanvas::ToImage(std::string name) {
  Image image(Width(), Height(), std::move(name));
  FlushInk();
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const size_t row = static_cast<size_t>(image.Width());
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(image.Words().data() + static_cast<size_t>(y) * row, data + static_cast<ptrdiff_t>(y) * stride,
                row * 4);
  return image;
}

void CairoCanvas::SetSource(Argb c) {
  cairo_set_source_rgba(cr_, Unit(RedOf(c)), Unit(GreenOf(c)), Unit(BlueOf(c)), Unit(AlphaOf(c)));
}

bool CairoCanvas::PixelAligned() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
}

void CairoCanvas::SetPen(const Pen& pen) {
  SetSource(pen.argb);
  const double width = pen.width > 0 ? pen.width : 1.0;
  cairo_set_line_width(cr_, width);
  std::vector<double> dashes;
  if (!pen.dashes.empty()) {
    for (float d : pen.dashes) dashes.push_back(d * width);
  } else if (pen.style == PenStyle::kDotted) {
    dashes = {width, width};
  }
  double total = 0;
  bool valid = true;
  for (double d : dashes) {
    valid = valid && d >= 0;
    total += d;
  }
  // cairo rejects negative or all-zero patterns (and would stay in error): draw solid.
  if (valid && total > 0) {
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
  } else {
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
}

void CairoCanvas::Paint(const Pen* pen, const Brush* brush) {
  if (brush != nullptr) {
    SetSource(brush->argb);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    if (pen != nullptr) {
      cairo_fill_preserve(cr_);
    } else {
      cairo_fill(cr_);
    }
  }
  if (pen != nullptr) {
    SetPen(*pen);
    cairo_stroke(cr_);
  }
  cairo_new_path(cr_);
  Check();
}

void CairoCanvas::AppendArc(const Rect& box, double startDeg, double sweepDeg) {
  // A vanishing radius would make the scale singular and stop the context.
  if (box.w < 1e-6 || box.h < 1e-6) return;
  const ArcParameters t = ArcToParameters(box, startDeg, sweepDeg);
  const Point c = box.Center();
  cairo_save(cr_);
  cairo_translate(cr_, c.x, c.y);
  cairo_scale(cr_, box.w / 2, box.h / 2);
  if (sweepDeg >= 0) {
    cairo_arc(cr_, 0, 0, 1, t.t0, t.t1);
  } else {
    cairo_arc_negative(cr_, 0, 0, 1, t.t0, t.t1);
  }
  cairo_restore(cr_);
}

void CairoCanvas::AppendPolygon(std::span<const Point> pts, double offset) {
  cairo_move_to(cr_, pts[0].x + offset, pts[0].y + offset);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x + offset, pts[i].y + offset);
}

void CairoCanvas::DoResetState() {
  FlushInk();
  while (saveDepth_ > 0) DoRestore();
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  Check();
}

void CairoCanvas::DoClear(Argb argb) {
  FlushInk();
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetSource(argb);
  cairo_paint(cr_);
  cairo_restore(cr_);
  Check();
}

void CairoCanvas::DoFillRect(const Rect& r, const Brush& brush) {
  if (r.w <= 0 || r.h <= 0) return;
  BeginFigure(nullptr, &brush);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  Paint(nullptr, &brush);
}

void CairoCanvas::DoPolyline(const Pen& pen, std::span<const Point> pts) {
  if (pts.size() < 2) return;
  const bool joined = BeginFigure(&pen, nullptr);
  if (pen.width <= 0 && PixelAligned()) {
    // GDI cosmetic lines light whole pixels: put them on pixel centres.
    if (pts.size() == 2 && pts[0].y == pts[1].y) {
      cairo_move_to(cr_, pts[0].x, pts[0].y + 0.5);
      cairo_line_to(cr_, pts[1].x, pts[1].y + 0.5);
    } else if (pts.size() == 2 && pts[0].x == pts[1].x) {
      cairo_move_to(cr_, pts[0].x + 0.5, pts[0].y);
      cairo_line_to(cr_, pts[1].x + 0.5, pts[1].y);
    } else {
      AppendPolygon(pts, 0.5);
    }
  } else {
    AppendPolygon(pts, 0.0);
  }
  EndFigure(joined, &pen, nullptr);
}

void CairoCanvas::DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) {
  if (pts.size() < 2) return;
  const bool joined = BeginFigure(pen, brush);
  AppendPolygon(pts, 0.0);
  cairo_close_path(cr_);
  EndFigure(joined, pen, brush);
}

void CairoCanvas::DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool joined = BeginFigure(pen, brush);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  EndFigure(joined, pen, brush);
}

void CairoCanvas::DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) {
  if (box.w <= 0 || box.h <= 0) return;
  const bool joined = BeginFigure(pen, brush);
  AppendArc(box, 0, 360);
  cairo_close_path(cr_);
  EndFigure(joined, pen, brush);
}

void CairoCanvas::DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) {
  if (box.w <= 0 || box.h <= 0) return;
  const bool joined = BeginFigure(&pen, nullptr);
  AppendArc(box, startDeg, sweepDeg);
  EndFigure(joined, &pen, nullptr);
}

void CairoCanvas::DoPath(const Path& path, const Pen* pen, const Brush* brush) {
  const bool joined = BeginFigure(pen, brush);
  for (const Path::Op& op : path.Ops()) {
    switch (op.kind) {
      case Path::OpKind::kLine: {
        if (!cairo_has_current_point(cr_)) {
          cairo_move_to(cr_, op.a.x, op.a.y);
        } else {
          double x = 0, y = 0;
          cairo_get_current_point(cr_, &x, &y);
          if (std::fabs(x - op.a.x) > 1e-9 || std::fabs(y - op.a.y) > 1e-9) cairo_line_to(cr_, op.a.x, op.a.y);
        }
        cairo_line_to(cr_, op.b.x, op.b.y);
        break;
      }
      case Path::OpKind::kArc:
        // cairo joins the arc to the current point, as a figure should.
        if (op.box.w > 0 && op.box.h > 0) AppendArc(op.box, op.start, op.sweep);
        break;
      case Path::OpKind::kStartFigure:
        cairo_new_sub_path(cr_);
        break;
      case Path::OpKind::kCloseFigure:
        if (cairo_has_current_point(cr_)) cairo_close_path(cr_);
        cairo_new_sub_path(cr_);
        break;
    }
  }
  EndFigure(joined, pen, brush);
}

void CairoCanvas::DoTranslate(double dx, double dy) {
  FlushInk();
  cairo_translate(cr_, dx, dy);
  Check();
}

void CairoCanvas::DoRotate(double degrees) {
  FlushInk();
  cairo_rotate(cr_, degrees * std::numbers::pi / 180.0);
  Check();
}

void CairoCanvas::DoResetTransform() {
  FlushInk();
  cairo_identity_matrix(cr_);
}

void CairoCanvas::DoSave() {
  cairo_save(cr_);
  ++saveDepth_;
}

void CairoCanvas::DoRestore() {
  if (saveDepth_ == 0) return;
  FlushInk();
  cairo_restore(cr_);
  --saveDepth_;
}

void CairoCanvas::ClipCurrentPath(bool exclude) {
  if (exclude) {
    // Even-odd with a frame around the surface keeps what lies outside the shape.
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_identity_matrix(cr_);
    cairo_new_sub_path(cr_);
    cairo_rectangle(cr_, -1, -1, Width() + 2, Height() + 2);
    cairo_set_matrix(cr_, &m);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }
  cairo_clip(cr_);
  Check();
}

void CairoCanvas::DoClipRect(const Rect& r) {
  FlushInk();
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.x, r.y, std::max(0.0, r.w), std::max(0.0, r.h));
  ClipCurrentPath(false);
}

void CairoCanvas::DoClipEllipse(const Rect& box, bool exclude) {
  FlushInk();
  cairo_new_path(cr_);
  if (box.w > 0 && box.h > 0) {
    AppendArc(box, 0, 360);
    cairo_close_path(cr_);
  }
  // An empty shape: intersecting clips everything, excluding clips nothing.
  ClipCurrentPath(exclude);
}

void CairoCanvas::DoClipPolygon(std::span<const Point> pts, bool exclude) {
  FlushInk();
  cairo_new_path(cr_);
  if (pts.size() >= 3) {
    AppendPolygon(pts, 0.0);
    cairo_close_path(cr_);
  }
  // Self-intersecting outlines clip by the even-odd rule, as filled polygons do.
  if (!exclude) {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr_);
    Check();
    return;
  }
  ClipCurrentPath(true);
}

void CairoCanvas::DoResetClip() {
  FlushInk();
  cairo_reset_clip(cr_);
}

bool CairoCanvas::SelectFont(const Font& font) {
  // Gauges draw runs of text in one font: skip the shared catalog's lock for those.
  if (lastFace_ == nullptr || font.bold != lastBold_ || font.family != lastFamily_) {
    lastFace_ = &LookupFontFace(font.family, font.bold);
    lastFamily_ = font.family;
    lastBold_ = font.bold;
  }
  const FontFace& face = *lastFace_;
  const double em = font.gdiCellHeight ? font.size / face.cellPerEm : font.size;
  if (!(em > 0)) return false;
  cairo_set_font_face(cr_, face.face);
  cairo_set_font_size(cr_, em);
  fontEm_ = em;
  return true;
}

// Advance of one line as cairo_text_extents gives it. Text is measured with no
// current point, so from the origin.
double CairoCanvas::LineAdvance(std::string_view line) {
  double end = 0;
  if (glyphs_.Place(cairo_get_scaled_font(cr_), line, 0, 0, &placed_, &end)) return end;
  cairo_text_extents_t te;
  cairo_text_extents(cr_, Latin1ToUtf8(line).c_str(), &te);
  return te.x_advance;
}

// Where cairo_show_text would start a line drawn from (x, y): at the current
// point as a path stores it, found on a context of its own with the same
// transform, as the drawing context may hold strokes still to be painted.
Point CairoCanvas::LineOrigin(double x, double y) {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  cairo_set_matrix(origin_, &m);
  cairo_move_to(origin_, x, y);
  cairo_get_current_point(origin_, &x, &y);
  cairo_new_path(origin_);
  return {x, y};
}

// The glyphs of every line, placed as cairo_show_text places them; false when
// the font cannot map a character one to one.
bool CairoCanvas::PlaceLines(const TextBlock& block, std::vector<PlacedGlyph>* out) {
  out->clear();
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
  for (const LaidLine& line : block.lines) {
    const Point at = LineOrigin(line.origin.x, line.origin.y);
    double end = 0;
    if (!glyphs_.Place(font, line.text, at.x, at.y, &placed_, &end)) return false;
    out->insert(out->end(), placed_.begin(), placed_.end());
  }
  return true;
}

void CairoCanvas::DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
                         const TextOptions& opts) {
  if (!SelectFont(font)) return;
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  const TextBlock block = LayoutText(text, at, rect, opts, {fe.ascent, fe.descent},
                                     [&](std::string_view line) { return LineAdvance(line); });
  if (!opts.background && Opaque(colour) && PlaceLines(block, &lineGlyphs_)) {
    JoinInk(colour);
    if (!pendingGlyphs_.empty() && (glyphFace_ != lastFace_->face || glyphEm_ != fontEm_)) FlushGlyphs();
    glyphFace_ = lastFace_->face;
    glyphEm_ = fontEm_;
    pendingGlyphs_.insert(pendingGlyphs_.end(), lineGlyphs_.begin(), lineGlyphs_.end());
    return;
  }
  FlushInk();
  SelectFont(font);
  cairo_new_path(cr_);
  if (opts.background) {
    SetSource(*opts.background);
    for (const LaidLine& line : block.lines) cairo_rectangle(cr_, line.box.x, line.box.y, line.box.w, line.box.h);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
  }
  SetSource(colour);
  for (const LaidLine& line : block.lines) {
    const Point origin = LineOrigin(line.origin.x, line.origin.y);
    double end = 0;
    if (glyphs_.Place(cairo_get_scaled_font(cr_), line.text, origin.x, origin.y, &placed_, &end)) {
      cairo_show_glyphs(cr_, reinterpret_cast<const cairo_glyph_t*>(placed_.data()), static_cast<int>(placed_.size()));
    } else {
      cairo_move_to(cr_, line.origin.x, line.origin.y);
      cairo_show_text(cr_, Latin1ToUtf8(line.text).c_str());
    }
  }
  cairo_new_path(cr_);
  Check();
}

TextSize CairoCanvas::DoMeasure(std::string_view text, const Font& font) {
  if (!SelectFont(font)) return {};
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  const std::vector<std::string_view> lines = SplitLines(text);
  double w = 0;
  for (std::string_view line : lines) w = std::max(w, LineAdvance(line));
  Check();
  return {w, (fe.ascent + fe.descent) * static_cast<double>(lines.size())};
}

void CairoCanvas::DoImage(const Image& image, Point at) {
  FlushInk();
  // cairo only reads a source surface: the picture's words are not changed.
  auto* words = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.Words().data()));
  cairo_surface_t* picture =
      cairo_image_surface_create_for_data(words, CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4);
  cairo_save(cr_);
  cairo_set_source_surface(cr_, picture, at.x, at.y);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(picture);
  Check();
}

}  // namespace gfx
