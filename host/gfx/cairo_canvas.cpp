#include "host/gfx/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <utility>

#include "host/gfx/arc_geometry.h"
#include "host/gfx/cairo_figures.h"
#include "host/gfx/font_catalog.h"
#include "host/gfx/latin1.h"
#include "host/gfx/stamp_masks.h"
#include "host/gfx/text_layout.h"

namespace gfx {

namespace {

bool TranslationOnly(const cairo_matrix_t& m) { return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0; }

}  // namespace

CairoCanvas::CairoCanvas(int width, int height) : Canvas(width, height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, Width()), std::max(1, Height()));
  figures_.SetSurface(Width(), Height());
  NewContext();
}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void CairoCanvas::NewContext() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  cr_ = cairo_create(surface_);
  saveDepth_ = 0;
  selectedFace_ = nullptr;
  SetFigureStyle(cr_);
  clip_ = {};
  clipStack_.clear();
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

bool CairoCanvas::WritePng(const std::string& path) {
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
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const size_t row = static_cast<size_t>(image.Width());
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(image.Words().data() + static_cast<size_t>(y) * row, data + static_cast<ptrdiff_t>(y) * stride,
                row * 4);
  return image;
}

bool CairoCanvas::PixelAligned() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
}

void CairoCanvas::Paint(const Pen* pen, const Brush* brush) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
  const double room = StrokeRoom(pen);
  if (OutsideClip(x1 - room, y1 - room, x2 + room, y2 + room)) {
    cairo_new_path(cr_);
    return;
  }
  const bool unclipped = InsideClip(x1 - room, y1 - room, x2 + room, y2 + room);
  if (unclipped) {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
  }
  FillAndStroke(cr_, pen, brush);
  if (unclipped) cairo_restore(cr_);
  cairo_new_path(cr_);
  Check();
}

// The clip, as far as a figure needs it: a figure whose device box lies inside
// every shape of the clip, a pixel clear of its edge, needs no clip, and cairo
// paints it about a third faster without one (the map's round clip is otherwise
// cut against every figure). Pixels it covers only in part may come out a few
// levels apart from the clipped painting; fully covered ones are the same.
void CairoCanvas::ClipTo(const Rect& r, bool ellipse) {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  if (!clip_.known || m.xy != 0 || m.yx != 0) {
    clip_.known = false;
    return;
  }
  double ax = r.x, ay = r.y, bx = r.x + r.w, by = r.y + r.h;
  cairo_user_to_device(cr_, &ax, &ay);
  cairo_user_to_device(cr_, &bx, &by);
  clip_.shapes.push_back({ellipse, Rect::FromLTRB(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by))});
}

Rect CairoCanvas::DeviceBounds(double x1, double y1, double x2, double y2) const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  if (TranslationOnly(m))
    return Rect::FromLTRB(std::min(x1, x2) + m.x0, std::min(y1, y2) + m.y0, std::max(x1, x2) + m.x0,
                          std::max(y1, y2) + m.y0);
  // The box's corners in device space; a turned box by the corners of its bounds.
  double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(cr_, &xs[i], &ys[i]);
  return Rect::FromLTRB(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                        *std::max_element(ys, ys + 4));
}

// What lies wholly outside the surface or a shape of the clip, a pixel clear
// of its edge, paints nothing: it is not given to cairo at all (a moving map
// draws many a route point and label beyond the map's round clip).
bool CairoCanvas::OutsideClip(double x1, double y1, double x2, double y2) const {
  const Rect d = DeviceBounds(x1, y1, x2, y2);
  constexpr double kMargin = 1.0;
  auto outsideBox = [&](const Rect& b) {
    return d.Right() < b.x - kMargin || d.x > b.Right() + kMargin || d.Bottom() < b.y - kMargin ||
           d.y > b.Bottom() + kMargin;
  };
  if (outsideBox({0, 0, static_cast<double>(Width()), static_cast<double>(Height())})) return true;
  if (!clip_.known) return false;
  for (const DeviceClip& c : clip_.shapes) {
    if (outsideBox(c.box)) return true;
    if (!c.ellipse) continue;
    // Scaled to a circle, the box's point nearest the centre lies outside it
    // (the ellipse drawn a margin out).
    const double rx = c.box.w / 2 + kMargin, ry = c.box.h / 2 + kMargin;
    const double cx = c.box.x + c.box.w / 2, cy = c.box.y + c.box.h / 2;
    const double u = (std::clamp(cx, d.x, d.Right()) - cx) / rx, v = (std::clamp(cy, d.y, d.Bottom()) - cy) / ry;
    if (u * u + v * v > 1.0) return true;
  }
  return false;
}

bool CairoCanvas::InsideClip(double x1, double y1, double x2, double y2) const {
  // Rectangles alone clip cheaply (and paint alike): only a round clip is worth it.
  if (!clip_.known || std::none_of(clip_.shapes.begin(), clip_.shapes.end(), [](const DeviceClip& c) { return c.ellipse; }))
    return false;
  const Rect d = DeviceBounds(x1, y1, x2, y2);
  const double left = d.x, right = d.Right(), top = d.y, bottom = d.Bottom();
  constexpr double kMargin = 1.0;
  for (const DeviceClip& c : clip_.shapes) {
    const Rect& b = c.box;
    if (!c.ellipse) {
      if (left < b.x + kMargin || top < b.y + kMargin || right > b.x + b.w - kMargin || bottom > b.y + b.h - kMargin)
        return false;
      continue;
    }
    // An ellipse holds a box when it holds its corners, the ellipse drawn a margin in.
    const double rx = b.w / 2 - kMargin, ry = b.h / 2 - kMargin, cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    if (!(rx > 0 && ry > 0)) return false;
    for (double x : {left, right})
      for (double y : {top, bottom}) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        if (u * u + v * v > 1.0) return false;
      }
  }
  return true;
}

bool CairoCanvas::DoMayShow(const Rect& box, const Pen* pen) {
  const double room = StrokeRoom(pen);
  return !OutsideClip(std::min(box.x, box.Right()) - room, std::min(box.y, box.Bottom()) - room,
                      std::max(box.x, box.Right()) + room, std::max(box.y, box.Bottom()) + room);
}

// The box bounds the text's laid lines however wide its characters (none
// advances further than the font's widest), with the room DoText leaves out
// by: a text it holds not is left out there too.
bool CairoCanvas::DoMayShowText(Point at, const Font& font, const TextOptions& opts, int lines, int chars) {
  if (lines < 0 || chars < 0 || !SelectFont(font)) return true;
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  if (!(fe.max_x_advance >= 0)) return true;
  const double lineH = fe.ascent + fe.descent, w = chars * fe.max_x_advance, h = std::max(1, lines) * lineH;
  const double left = opts.h == HAlign::kLeft ? at.x : opts.h == HAlign::kRight ? at.x - w : at.x - w / 2;
  double top = at.y;
  switch (opts.v) {
    case VAnchor::kTop: break;
    case VAnchor::kCenter: top = at.y - h / 2; break;
    case VAnchor::kBaseline: top = at.y - fe.ascent; break;
    case VAnchor::kBottom: top = at.y - h; break;
  }
  const double room = lineH + 2.0;
  return !OutsideClip(std::min(left, at.x) - room, std::min(top, at.y) - room, std::max(left + w, at.x) + room,
                      std::max(top + h, at.y) + room);
}

void CairoCanvas::DoResetState() {
  while (saveDepth_ > 0) DoRestore();
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  clip_ = {};
  stamped_ = false;
  Check();
}

void CairoCanvas::DoAllowStamps() {
  stamped_ = true;
  figures_.NewFrame();
  texts_.NewFrame();
}

void CairoCanvas::DoClear(Argb argb) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetSourceArgb(cr_, argb);
  cairo_paint(cr_);
  cairo_restore(cr_);
  Check();
}

void CairoCanvas::DoFillRect(const Rect& r, const Brush& brush) {
  if (r.w <= 0 || r.h <= 0) return;
  if (PaintStamp(FigureShape::kRectangle, BoxCorners(r), nullptr, &brush)) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  Paint(nullptr, &brush);
}

void CairoCanvas::DoPolyline(const Pen& pen, std::span<const Point> pts) {
  if (pts.size() < 2) return;
  std::span<const Point> outline = pts;
  if (pen.width <= 0 && PixelAligned()) {
    // GDI cosmetic lines light whole pixels: put them on pixel centres.
    const bool level = pts.size() == 2 && pts[0].y == pts[1].y, upright = pts.size() == 2 && pts[0].x == pts[1].x;
    const double dx = level ? 0.0 : 0.5, dy = upright && !level ? 0.0 : 0.5;
    centred_.clear();
    for (const Point& p : pts) centred_.push_back({p.x + dx, p.y + dy});
    outline = centred_;
  }
  if (PaintStamp(FigureShape::kPolyline, outline, &pen, nullptr)) return;
  cairo_new_path(cr_);
  AppendPolygon(cr_, outline, 0.0);
  Paint(&pen, nullptr);
}

void CairoCanvas::DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) {
  if (pts.size() < 2) return;
  if (PaintStamp(FigureShape::kPolygon, pts, pen, brush)) return;
  cairo_new_path(cr_);
  AppendPolygon(cr_, pts, 0.0);
  cairo_close_path(cr_);
  Paint(pen, brush);
}

void CairoCanvas::DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) {
  if (r.w <= 0 || r.h <= 0) return;
  if (PaintStamp(FigureShape::kRectangle, BoxCorners(r), pen, brush)) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  Paint(pen, brush);
}

void CairoCanvas::DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) {
  if (box.w <= 0 || box.h <= 0) return;
  if (PaintStamp(FigureShape::kEllipse, BoxCorners(box), pen, brush)) return;
  cairo_new_path(cr_);
  AppendArc(cr_, box, 0, 360);
  cairo_close_path(cr_);
  Paint(pen, brush);
}

std::span<const Point> CairoCanvas::BoxCorners(const Rect& r) {
  corners_[0] = {r.x, r.y};
  corners_[1] = {r.w, r.h};
  return corners_;
}

// A figure on an upright, unscaled canvas is copied from its stamp (a large one
// once it repeats where it lies, see figure_stamps.h). A stamp holds the
// figure's coverage unclipped: it stands in only for a figure cairo paints
// without a clip (no clip, or well inside a round one, see Paint).
bool CairoCanvas::PaintStamp(FigureShape shape, std::span<const Point> outline, const Pen* pen, const Brush* brush) {
  if (!stamped_ || !clip_.known) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  if (!TranslationOnly(m)) return false;
  const Rect b = FigureBounds(shape, outline);
  const double room = StrokeRoom(pen);
  // What paints nothing (a map's symbols beyond the surface) is neither looked up nor stamped.
  if (OutsideClip(b.x - room, b.y - room, b.Right() + room, b.Bottom() + room)) return true;
  if (!clip_.shapes.empty() && !InsideClip(b.x - room, b.y - room, b.Right() + room, b.Bottom() + room)) return false;
  // Places move with the canvas; a box's size (its second point) does not.
  device_.clear();
  for (const Point& p : outline) device_.push_back({p.x + m.x0, p.y + m.y0});
  if (shape == FigureShape::kRectangle || shape == FigureShape::kEllipse) device_[1] = outline[1];
  int x = 0, y = 0;
  const Stamp* stamp = figures_.Find(shape, device_, pen, brush, &x, &y);
  if (stamp == nullptr) return false;
  // Fill, then stroke, as figures painted in place are.
  if (brush != nullptr) PaintMask(surface_, stamp->fill, x, y, StampPixel(brush->argb));
  if (pen != nullptr) PaintMask(surface_, stamp->stroke, x, y, StampPixel(pen->argb));
  Check();
  return true;
}

// A map paints a handful of colours: the last few colours' pixels are kept.
uint32_t CairoCanvas::StampPixel(Argb colour) {
  for (const StampColour& kept : stampColours_)
    if (kept.colour == colour) return kept.pixel;
  StampColour& kept = stampColours_[nextStampColour_];
  nextStampColour_ = (nextStampColour_ + 1) % stampColours_.size();
  kept = {colour, PremultipliedPixel(colour)};
  return kept.pixel;
}

void CairoCanvas::DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) {
  if (box.w <= 0 || box.h <= 0) return;
  cairo_new_path(cr_);
  AppendArc(cr_, box, startDeg, sweepDeg);
  Paint(&pen, nullptr);
}

// A solid outline's figures that are not closed (a route, a compass's ticks)
// may leave out their pieces that lie wholly outside the clip, with their
// joins: the next piece starts where the left-out one ended, as it would have.
// Dashes run on along the outline and a closed figure returns to its start:
// those keep every piece.
bool CairoCanvas::PieceOutside(const Path::Op& op, double room) const {
  if (op.kind == Path::OpKind::kLine)
    return OutsideClip(std::min(op.a.x, op.b.x) - room, std::min(op.a.y, op.b.y) - room,
                       std::max(op.a.x, op.b.x) + room, std::max(op.a.y, op.b.y) + room);
  if (op.kind == Path::OpKind::kArc)
    return op.box.w > 0 && op.box.h > 0 &&
           OutsideClip(op.box.x - room, op.box.y - room, op.box.Right() + room, op.box.Bottom() + room);
  return false;
}

namespace {

// Whether each piece's figure is closed: a figure runs from a StartFigure, or
// from the end of the figure before, to its CloseFigure or the next StartFigure.
void MarkClosedFigures(const std::vector<Path::Op>& ops, std::vector<bool>* closed) {
  closed->assign(ops.size(), false);
  size_t first = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == Path::OpKind::kStartFigure) first = i;
    if (ops[i].kind != Path::OpKind::kCloseFigure) continue;
    std::fill(closed->begin() + static_cast<ptrdiff_t>(first), closed->begin() + static_cast<ptrdiff_t>(i) + 1, true);
    first = i + 1;
  }
}

}  // namespace

void CairoCanvas::DoPath(const Path& path, const Pen* pen, const Brush* brush) {
  const bool leaveOut = brush == nullptr && pen != nullptr && pen->dashes.empty() && pen->style == PenStyle::kSolid;
  if (leaveOut) MarkClosedFigures(path.Ops(), &closedFigure_);
  const double room = StrokeRoom(pen);
  cairo_new_path(cr_);
  for (size_t i = 0; i < path.Ops().size(); ++i) {
    const Path::Op& op = path.Ops()[i];
    if (leaveOut && !closedFigure_[i] && PieceOutside(op, room)) {
      const Point end = op.kind == Path::OpKind::kLine
                            ? op.b
                            : EllipsePoint(op.box, ArcToParameters(op.box, op.start, op.sweep).t1);
      cairo_new_sub_path(cr_);
      cairo_move_to(cr_, end.x, end.y);
      continue;
    }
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
        if (op.box.w > 0 && op.box.h > 0) AppendArc(cr_, op.box, op.start, op.sweep);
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
  Paint(pen, brush);
}

void CairoCanvas::DoTranslate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
  Check();
}

void CairoCanvas::DoRotate(double degrees) {
  cairo_rotate(cr_, degrees * std::numbers::pi / 180.0);
  Check();
}

void CairoCanvas::DoResetTransform() { cairo_identity_matrix(cr_); }

void CairoCanvas::DoSave() {
  cairo_save(cr_);
  clipStack_.push_back(clip_);
  ++saveDepth_;
}

void CairoCanvas::DoRestore() {
  if (saveDepth_ == 0) return;
  cairo_restore(cr_);
  selectedFace_ = nullptr;  // the font set since the Save is undone
  clip_ = std::move(clipStack_.back());
  clipStack_.pop_back();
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
  ClipTo({r.x, r.y, std::max(0.0, r.w), std::max(0.0, r.h)}, false);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.x, r.y, std::max(0.0, r.w), std::max(0.0, r.h));
  ClipCurrentPath(false);
}

void CairoCanvas::DoClipEllipse(const Rect& box, bool exclude) {
  if (exclude) {
    clip_.known = false;
  } else if (box.w > 0 && box.h > 0) {
    ClipTo(box, true);
  } else {
    ClipTo({box.x, box.y, 0, 0}, false);  // clips everything
  }
  cairo_new_path(cr_);
  if (box.w > 0 && box.h > 0) {
    AppendArc(cr_, box, 0, 360);
    cairo_close_path(cr_);
  }
  // An empty shape: intersecting clips everything, excluding clips nothing.
  ClipCurrentPath(exclude);
}

void CairoCanvas::DoClipPolygon(std::span<const Point> pts, bool exclude) {
  clip_.known = false;
  cairo_new_path(cr_);
  if (pts.size() >= 3) {
    AppendPolygon(cr_, pts, 0.0);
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
  cairo_reset_clip(cr_);
  clip_ = {};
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
  em_ = em;
  // Setting the font the context holds again would only make cairo look its
  // scaled font up afresh.
  if (selectedFace_ == &face && selectedEm_ == em) return true;
  cairo_set_font_face(cr_, face.face);
  cairo_set_font_size(cr_, em);
  selectedFace_ = &face;
  selectedEm_ = em;
  return true;
}

// Advance of one line as cairo_text_extents gives it: measured from the current point.
double CairoCanvas::LineAdvance(std::string_view line) {
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr_, &x0, &y0);
  double end = 0;
  if (glyphs_.Place(cairo_get_scaled_font(cr_), line, x0, y0, &placed_, &end)) return end - x0;
  cairo_text_extents_t te;
  cairo_text_extents(cr_, Latin1ToUtf8(line).c_str(), &te);
  return te.x_advance;
}

// Draws like cairo_show_text from (x, y), which starts at the current point as
// the path stores it; with stamps (on an upright, unscaled canvas, unclipped),
// the line is copied from its stamp in colour once it has one. inPlace readies
// the context before cairo paints anything itself.
template <typename InPlace>
void CairoCanvas::ShowLine(std::string_view line, double x, double y, const Argb* stampColour, const InPlace& inPlace) {
  cairo_move_to(cr_, x, y);
  cairo_get_current_point(cr_, &x, &y);
  double end = 0;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
  if (!glyphs_.Place(font, line, x, y, &placed_, &end)) {
    inPlace();
    cairo_show_text(cr_, Latin1ToUtf8(line).c_str());
    return;
  }
  if (stampColour != nullptr && !placed_.empty()) {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    devicePlaced_.clear();
    for (const PlacedGlyph& g : placed_) devicePlaced_.push_back({g.index, g.x + m.x0, g.y + m.y0});
    int px = 0, py = 0;
    if (const Stamp* stamp = texts_.Find(font, lastFace_, em_, devicePlaced_, &px, &py)) {
      PaintMask(surface_, stamp->fill, px, py, StampPixel(*stampColour));
      return;
    }
  }
  inPlace();
  cairo_show_glyphs(cr_, reinterpret_cast<const cairo_glyph_t*>(placed_.data()), static_cast<int>(placed_.size()));
}

void CairoCanvas::DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
                         const TextOptions& opts) {
  if (!SelectFont(font)) return;
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  LayoutText(text, at, rect, opts, {fe.ascent, fe.descent}, [this](std::string_view line) { return LineAdvance(line); },
             &block_);
  const TextBlock& block = block_;
  cairo_new_path(cr_);
  // Glyphs may reach past their line's box by about an em (accents, overhangs).
  double x1 = at.x, y1 = at.y, x2 = at.x, y2 = at.y;
  for (const LaidLine& line : block.lines) {
    x1 = std::min(x1, line.box.x), y1 = std::min(y1, line.box.y);
    x2 = std::max(x2, line.box.x + line.box.w), y2 = std::max(y2, line.box.y + line.box.h);
  }
  const double room = fe.ascent + fe.descent + 2.0;
  if (OutsideClip(x1 - room, y1 - room, x2 + room, y2 + room)) return;
  const bool unclipped = InsideClip(x1 - room, y1 - room, x2 + room, y2 + room);
  // The context is readied (unclipped, in the text's colour) only for what
  // cairo paints itself: a line copied from its stamp needs none of it.
  bool ready = false, saved = false;
  auto inPlace = [&] {
    if (ready) return;
    ready = true;
    if (unclipped) {
      cairo_save(cr_);
      cairo_reset_clip(cr_);
      saved = true;
    }
    SetSourceArgb(cr_, colour);
  };
  if (opts.background) {
    inPlace();
    SetSourceArgb(cr_, *opts.background);
    for (const LaidLine& line : block.lines) cairo_rectangle(cr_, line.box.x, line.box.y, line.box.w, line.box.h);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
    SetSourceArgb(cr_, colour);
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // A stamp holds the glyphs unclipped: only for text cairo paints without a clip.
  const bool stamp = stamped_ && clip_.known && TranslationOnly(m) && (clip_.shapes.empty() || unclipped);
  for (const LaidLine& line : block.lines)
    ShowLine(line.text, line.origin.x, line.origin.y, stamp ? &colour : nullptr, inPlace);
  if (saved) cairo_restore(cr_);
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

void CairoCanvas::DoImage(const Image& image, const Rect& into) {
  // cairo only reads a source surface: the picture's words are not changed.
  auto* words = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.Words().data()));
  cairo_surface_t* picture =
      cairo_image_surface_create_for_data(words, CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4);
  cairo_save(cr_);
  if (into.w == image.Width() && into.h == image.Height()) {
    cairo_set_source_surface(cr_, picture, into.x, into.y);
  } else {
    // Stretched to fill exactly its rectangle: the edge pixels are repeated
    // outward so that the border blends with the picture, not with nothing.
    cairo_rectangle(cr_, into.x, into.y, into.w, into.h);
    cairo_clip(cr_);
    cairo_translate(cr_, into.x, into.y);
    cairo_scale(cr_, into.w / image.Width(), into.h / image.Height());
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  }
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(picture);
  Check();
}

}  // namespace gfx
