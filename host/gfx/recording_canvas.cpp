/*
 * Turns drawing calls into a list of Primitive records instead of pixels. A drawing method
 * typically drops empty shapes, has Begin copy the pen, brush, rotation and current clip, adds
 * geometry moved through the current transform, and passes the record to Keep. Clip calls draw
 * nothing but change the state that later records copy. Text is laid out with fixed proportions of
 * the font size, so sizes do not depend on installed fonts.
 */
#include "host/gfx/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/gfx/arc_geometry.h"
#include "host/gfx/image.h"

namespace gfx {

namespace {

Rect BoundsOf(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  double l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
  for (const Point& p : pts) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return Rect::FromLTRB(l, t, r, b);
}

// Counts the edges crossed by a ray running right from the point; an odd count means inside. For a
// square from 0 to 10 and the point (5, 5), only the side at x = 10 counts. The uneven comparison
// of the two ends counts a shared corner once and skips level edges, which would otherwise divide
// by zero. An empty polygon never enters the loop, so the wrapped start index is not used.
bool PolygonContains(const std::vector<Point>& poly, Point p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// With neither pen nor brush the mode is kFill, which is what clear, text and image records carry.
PaintMode ModeOf(const Pen* pen, const Brush* brush) {
  if (pen != nullptr && brush != nullptr) return PaintMode::kFillStroke;
  return pen != nullptr ? PaintMode::kStroke : PaintMode::kFill;
}

}  // namespace

bool ClipShape::Contains(Point p) const {
  switch (kind) {
    case Kind::kRect:
      // Left and top edges are inside, right and bottom are not, so rectangles side by side share
      // no point.
      return p.x >= box.x && p.x < box.Right() && p.y >= box.y && p.y < box.Bottom();
    case Kind::kEllipse: {
      if (box.w <= 0 || box.h <= 0) return false;
      const Point c = box.Center();
      // Scales the ellipse to a unit circle. In a 20 by 10 box, a point 5 right of and 3 below the
      // centre gives 0.25 + 0.36 = 0.61, which is inside.
      const double dx = (p.x - c.x) / (box.w / 2), dy = (p.y - c.y) / (box.h / 2);
      return dx * dx + dy * dy <= 1.0;
    }
    case Kind::kPolygon:
      return points.size() >= 3 && PolygonContains(points, p);
  }
  return false;
}

bool ClipState::Allows(Point p) const {
  // A point must be inside each ordinary shape and outside each excluded one. With no shapes,
  // everything is allowed.
  return std::all_of(shapes.begin(), shapes.end(),
                     [p](const ClipShape& s) { return s.Contains(p) != s.exclude; });
}

RecordingCanvas::RecordingCanvas(int width, int height) : Canvas(width, height) {}

// The pointers lead into primitives_ itself, in drawing order, and are good only as long as the
// records there.
std::vector<const Primitive*> RecordingCanvas::OfKind(PrimitiveKind kind) const {
  std::vector<const Primitive*> out;
  for (const Primitive& p : primitives_)
    if (p.kind == kind) out.push_back(&p);
  return out;
}

// Compares the whole string, line breaks included, and returns the earliest match or null.
const Primitive* RecordingCanvas::FindText(std::string_view text) const {
  for (const Primitive& p : primitives_)
    if (p.kind == PrimitiveKind::kText && p.text == text) return &p;
  return nullptr;
}

std::vector<const Primitive*> RecordingCanvas::FindTexts(std::string_view text) const {
  std::vector<const Primitive*> out;
  for (const Primitive& p : primitives_)
    if (p.kind == PrimitiveKind::kText && p.text == text) out.push_back(&p);
  return out;
}

FontMetrics RecordingCanvas::MetricsFor(const Font& font) {
  // With gdiCellHeight the size is the height of the whole cell, so it is divided down to the em;
  // ascent and descent then add up to the size again.
  const double em = font.gdiCellHeight ? font.size / kLineHeightEm : font.size;
  if (em <= 0) return {};
  return {kAscentEm * em, (kLineHeightEm - kAscentEm) * em};
}

double RecordingCanvas::LineWidth(std::string_view line, const Font& font) {
  const double em = font.gdiCellHeight ? font.size / kLineHeightEm : font.size;
  if (em <= 0) return 0;
  // Each byte gets the same advance, so "111" and "WWW" are equally wide.
  return kAdvanceEm * em * static_cast<double>(line.size());
}

void RecordingCanvas::DoResetState() {
  state_ = State{};
  saved_.clear();
}

// Pen and brush are copied, so the caller's may go away afterwards. The clip is shared by pointer,
// which relies on AddClip never altering an existing ClipState.
Primitive RecordingCanvas::Begin(PrimitiveKind kind, const Pen* pen, const Brush* brush) const {
  Primitive p;
  p.kind = kind;
  p.mode = ModeOf(pen, brush);
  if (pen != nullptr) p.pen = *pen;
  if (brush != nullptr) p.brush = *brush;
  p.rotation = state_.transform.RotationDegrees();
  p.clip = state_.clip;
  return p;
}

void RecordingCanvas::Keep(Primitive&& p) {
  if (keep_) primitives_.push_back(std::move(p));
}

// Moves only the centre and keeps the sides, leaving any turn to the record's rotation. A 20 by 10
// box whose centre lands on (50, 50) becomes x 40, y 45, still 20 by 10.
Rect RecordingCanvas::DeviceBox(const Rect& box) const {
  const Point c = state_.transform.Apply(box.Center());
  return {c.x - box.w / 2, c.y - box.h / 2, box.w, box.h};
}

std::vector<Point> RecordingCanvas::Corners(const Rect& r) const {
  const Affine& t = state_.transform;
  return {t.Apply({r.x, r.y}), t.Apply({r.Right(), r.y}), t.Apply({r.Right(), r.Bottom()}),
          t.Apply({r.x, r.Bottom()})};
}

void RecordingCanvas::DoClear(Argb argb) {
  Primitive p = Begin(PrimitiveKind::kClear, nullptr, nullptr);
  p.colour = argb;
  // The rectangle is the full canvas whatever the transform is.
  p.rect = {0, 0, static_cast<double>(Width()), static_cast<double>(Height())};
  Keep(std::move(p));
}

void RecordingCanvas::DoFillRect(const Rect& r, const Brush& brush) {
  if (r.w <= 0 || r.h <= 0) return;
  Primitive p = Begin(PrimitiveKind::kFillRect, nullptr, &brush);
  p.points = Corners(r);
  p.rect = BoundsOf(p.points);
  Keep(std::move(p));
}

void RecordingCanvas::DoPolyline(const Pen& pen, std::span<const Point> pts) {
  if (pts.size() < 2) return;
  // Exactly two points make a kLine, more make a kPolyline, so a search by kind has to tell them
  // apart.
  Primitive p = Begin(pts.size() == 2 ? PrimitiveKind::kLine : PrimitiveKind::kPolyline, &pen, nullptr);
  for (const Point& q : pts) p.points.push_back(state_.transform.Apply(q));
  p.rect = BoundsOf(p.points);
  Keep(std::move(p));
}

void RecordingCanvas::DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) {
  if (pts.size() < 2) return;
  Primitive p = Begin(PrimitiveKind::kPolygon, pen, brush);
  for (const Point& q : pts) p.points.push_back(state_.transform.Apply(q));
  p.rect = BoundsOf(p.points);
  Keep(std::move(p));
}

void RecordingCanvas::DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) {
  if (r.w <= 0 || r.h <= 0) return;
  Primitive p = Begin(PrimitiveKind::kRectangle, pen, brush);
  p.points = Corners(r);
  p.rect = BoundsOf(p.points);
  Keep(std::move(p));
}

void RecordingCanvas::DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) {
  if (box.w <= 0 || box.h <= 0) return;
  Primitive p = Begin(PrimitiveKind::kEllipse, pen, brush);
  p.rect = DeviceBox(box);
  p.points = {p.rect.Center()};
  Keep(std::move(p));
}

void RecordingCanvas::DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) {
  if (box.w <= 0 || box.h <= 0) return;
  Primitive p = Begin(PrimitiveKind::kArc, &pen, nullptr);
  // The end points are worked out on the untransformed box and then moved, so they follow the
  // rotation that DeviceBox leaves out.
  const ArcParameters t = ArcToParameters(box, startDeg, sweepDeg);
  p.points = {state_.transform.Apply(EllipsePoint(box, t.t0)), state_.transform.Apply(EllipsePoint(box, t.t1))};
  p.rect = DeviceBox(box);
  // The box is stored unturned, so the rotation goes into the start angle: 30 degrees under a
  // rotation of 90 is kept as 120. The sweep does not change with rotation and is limited to one
  // full turn.
  p.startDeg = startDeg + p.rotation;
  p.sweepDeg = std::clamp(sweepDeg, -360.0, 360.0);
  Keep(std::move(p));
}

void RecordingCanvas::DoPath(const Path& path, const Pen* pen, const Brush* brush) {
  if (path.Empty()) return;
  Primitive p = Begin(PrimitiveKind::kPath, pen, brush);
  for (const Path::Op& op : path.Ops()) {
    // Works on a copy, so the caller's path stays in its own coordinates. Operations that are
    // neither line nor arc are kept as they are and add no points.
    Path::Op d = op;
    if (op.kind == Path::OpKind::kLine) {
      d.a = state_.transform.Apply(op.a);
      d.b = state_.transform.Apply(op.b);
      p.points.push_back(d.a);
      p.points.push_back(d.b);
    } else if (op.kind == Path::OpKind::kArc) {
      // Leaves the flat arc out of the recorded path as well, not just out of the points.
      if (op.box.w <= 0 || op.box.h <= 0) continue;
      const ArcParameters t = ArcToParameters(op.box, op.start, op.sweep);
      d.box = DeviceBox(op.box);
      d.start = op.start + p.rotation;
      p.points.push_back(state_.transform.Apply(EllipsePoint(op.box, t.t0)));
      p.points.push_back(state_.transform.Apply(EllipsePoint(op.box, t.t1)));
    }
    p.path.push_back(d);
  }
  p.rect = BoundsOf(p.points);
  Keep(std::move(p));
}

void RecordingCanvas::DoRestore() {
  // A restore without a matching save leaves the state alone.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void RecordingCanvas::AddClip(ClipShape&& shape) {
  // Builds a new ClipState instead of extending the current one, because records already kept
  // point to it and their clip would change after the fact.
  auto next = std::make_shared<ClipState>();
  if (state_.clip) *next = *state_.clip;
  next->shapes.push_back(std::move(shape));
  state_.clip = std::move(next);
}

void RecordingCanvas::DoClipRect(const Rect& r) {
  // Without rotation the rectangle stays a plain box; otherwise its turned corners become a
  // polygon.
  if (state_.transform.IsTranslation()) {
    AddClip({ClipShape::Kind::kRect, false, DeviceBox(r), {}});
  } else {
    AddClip({ClipShape::Kind::kPolygon, false, {}, Corners(r)});
  }
}

void RecordingCanvas::DoClipEllipse(const Rect& box, bool exclude) {
  // A turned circle looks the same, so moving its box is enough. Other ellipses under rotation
  // become a polygon of 72 points, pi / 36 or 5 degrees apart.
  const bool circle = box.w == box.h;
  if (state_.transform.IsTranslation() || circle) {
    AddClip({ClipShape::Kind::kEllipse, exclude, DeviceBox(box), {}});
    return;
  }
  ClipShape s{ClipShape::Kind::kPolygon, exclude, {}, {}};
  for (int i = 0; i < 72; ++i) s.points.push_back(state_.transform.Apply(EllipsePoint(box, i * std::numbers::pi / 36)));
  AddClip(std::move(s));
}

void RecordingCanvas::DoClipPolygon(std::span<const Point> pts, bool exclude) {
  ClipShape s{ClipShape::Kind::kPolygon, exclude, {}, {}};
  for (const Point& q : pts) s.points.push_back(state_.transform.Apply(q));
  AddClip(std::move(s));
}

void RecordingCanvas::DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
                             const TextOptions& opts) {
  if (font.size <= 0) return;
  Primitive p = Begin(PrimitiveKind::kText, nullptr, nullptr);
  // Lines are laid out before the transform, using the estimated widths; their origins and the
  // block's corners are transformed afterwards.
  const TextBlock block = LayoutText(text, at, rect, opts, MetricsFor(font),
                                     [&font](std::string_view line) { return LineWidth(line, font); });
  p.text = std::string(text);
  p.font = font;
  p.colour = colour;
  p.options = opts;
  p.inRect = rect != nullptr;
  p.anchor = state_.transform.Apply(at);
  for (const LaidLine& line : block.lines) p.points.push_back(state_.transform.Apply(line.origin));
  p.rect = BoundsOf(Corners(block.box));
  Keep(std::move(p));
}

TextSize RecordingCanvas::DoMeasure(std::string_view text, const Font& font) {
  if (font.size <= 0) return {};
  const std::vector<std::string_view> lines = SplitLines(text);
  double w = 0;
  for (std::string_view line : lines) w = std::max(w, LineWidth(line, font));
  return {w, MetricsFor(font).LineHeight() * static_cast<double>(lines.size())};
}

// Keeps the picture's name in the text field and none of its pixels. FindText does not return it,
// since that also checks the kind.
void RecordingCanvas::DoImage(const Image& image, const Rect& into) {
  Primitive p = Begin(PrimitiveKind::kImage, nullptr, nullptr);
  p.text = image.Name();
  p.anchor = state_.transform.Apply({into.x, into.y});
  p.points = {p.anchor};
  p.rect = BoundsOf(Corners(into));
  Keep(std::move(p));
}

}  // namespace gfx
