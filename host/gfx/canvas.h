// The drawing surface a display or the CDU paints on: the subset of GDI and GDI+
// our gauges use, as one abstract class. Modules include only this header and
// draw through the virtual calls, so they never link a backend; the host hands
// them a CairoCanvas (pixels, PNG) or a RecordingCanvas (primitives for tests).
//
// Conventions:
// - Coordinates are pixels, y down. Angles are degrees, clockwise on screen,
//   measured from +x (GDI+ convention).
// - Geometry passes through the current transform (Translate/Rotate); the clip is
//   given in the same user space.
// - Text is single-byte Latin-1 (0xB0 is the degree sign).
// - A call with a non-finite or absurdly large number is dropped and counted
//   (DroppedCalls), so one bad value cannot spoil the rest of the frame.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gfx {

class Image;

// 0xAARRGGBB.
using Argb = uint32_t;

constexpr Argb MakeArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (Argb{a} << 24) | (Argb{r} << 16) | (Argb{g} << 8) | Argb{b};
}

// GDI COLORREF 0x00BBGGRR -> opaque ARGB.
constexpr Argb ArgbFromColorref(uint32_t colorref) {
  return MakeArgb(static_cast<uint8_t>(colorref & 0xFF), static_cast<uint8_t>((colorref >> 8) & 0xFF),
                  static_cast<uint8_t>((colorref >> 16) & 0xFF));
}

constexpr uint8_t AlphaOf(Argb c) { return static_cast<uint8_t>(c >> 24); }
constexpr uint8_t RedOf(Argb c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(Argb c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(Argb c) { return static_cast<uint8_t>(c); }

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  static constexpr Rect FromLTRB(double l, double t, double r, double b) { return {l, t, r - l, b - t}; }
  constexpr double Right() const { return x + w; }
  constexpr double Bottom() const { return y + h; }
  constexpr Point Center() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle : uint8_t {
  kSolid,
  kDotted,  // GDI PS_DOT: one unit on, one off
};

struct Pen {
  Pen() = default;
  Pen(Argb colour, float w = 1.0f, std::vector<float> dashPattern = {}, PenStyle penStyle = PenStyle::kSolid)
      : argb(colour), width(w), dashes(std::move(dashPattern)), style(penStyle) {}

  Argb argb = MakeArgb(0, 0, 0);
  // World units. 0 is a GDI cosmetic pen: one device pixel, placed on pixel centres.
  float width = 1.0f;
  // On/off lengths in units of the pen width; empty = solid (or the style's pattern).
  std::vector<float> dashes;
  PenStyle style = PenStyle::kSolid;
};

struct Brush {
  Argb argb = MakeArgb(0, 0, 0);
};

struct Font {
  std::string family = "Arial";  // face name as the gauge asks for it (mapped by the backend)
  float size = 12.0f;                 // pixels: em height, or cell height when gdiCellHeight
  bool bold = false;
  // GDI CreateFont with a positive height: size is the cell (ascent + descent),
  // not the em square.
  bool gdiCellHeight = false;
};

enum class HAlign : uint8_t { kLeft, kCenter, kRight };
// Where the anchor point sits on the text block: its top, middle, the first line's
// baseline, or the bottom of the last line's cell (GDI TA_BOTTOM).
enum class VAnchor : uint8_t { kTop, kCenter, kBaseline, kBottom };

struct TextOptions {
  HAlign h = HAlign::kLeft;
  VAnchor v = VAnchor::kTop;
  // GDI OPAQUE background mode: the text's extent box is painted in this colour first.
  std::optional<Argb> background;
};

struct TextSize {
  double width = 0, height = 0;
};

// A GDI+-style path: figures of lines and arcs, stroked or filled as one.
// Consecutive pieces of one figure are joined by a straight line when they do not meet.
class Path {
 public:
  enum class OpKind : uint8_t { kLine, kArc, kStartFigure, kCloseFigure };
  struct Op {
    OpKind kind;
    Point a, b;              // line ends
    Rect box;                // arc bounding box
    double start = 0, sweep = 0;
  };

  void AddLine(Point a, Point b) { ops_.push_back({OpKind::kLine, a, b, {}, 0, 0}); }
  void AddLines(std::span<const Point> pts) {
    for (size_t i = 1; i < pts.size(); ++i) AddLine(pts[i - 1], pts[i]);
  }
  void AddArc(const Rect& box, double startDeg, double sweepDeg) {
    ops_.push_back({OpKind::kArc, {}, {}, box, startDeg, sweepDeg});
  }
  void AddEllipse(const Rect& box) {
    StartFigure();
    AddArc(box, 0, 360);
    CloseFigure();
  }
  void AddPolygon(std::span<const Point> pts) {
    StartFigure();
    AddLines(pts);
    CloseFigure();
  }
  void StartFigure() { ops_.push_back({OpKind::kStartFigure, {}, {}, {}, 0, 0}); }
  void CloseFigure() { ops_.push_back({OpKind::kCloseFigure, {}, {}, {}, 0, 0}); }
  void Reset() { ops_.clear(); }
  bool Empty() const { return ops_.empty(); }
  const std::vector<Op>& Ops() const { return ops_; }

 private:
  std::vector<Op> ops_;
};

class Canvas {
 public:
  // Beyond this a coordinate is treated as garbage (cairo's fixed point overflows).
  static constexpr double kCoordinateLimit = 4.0e6;

  Canvas(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Calls dropped for non-finite or out-of-range numbers since construction.
  int DroppedCalls() const { return dropped_; }

  // Fresh frame state: identity transform, no clip, empty save stack, every
  // figure and text painted in place.
  void ResetState() { DoResetState(); }
  // For the rest of this frame (until ResetState) small figures and texts may be
  // copied from stamps the backend keeps between frames (16 MB at most): a
  // display that paints the same symbols and labels many times a frame, and
  // moves them by fractions of a pixel, asks for it. A copy may differ from
  // painting in place on the figure's edge pixels only (a figure's copy stands
  // up to 1/32 of a pixel off: up to 35 levels of a channel; where two glyphs'
  // rims share a pixel, 66); what is recorded does not change.
  void AllowStamps() { DoAllowStamps(); }

  // ---- filling and stroking -------------------------------------------------------
  // Paints everything inside the current clip.
  void Clear(Argb argb) { DoClear(argb); }
  void FillRect(const Rect& r, const Brush& brush) {
    if (Ok(r)) DoFillRect(r, brush);
  }
  void Line(const Pen& pen, Point a, Point b) {
    const Point pts[] = {a, b};
    if (Ok(pen) && Ok(std::span<const Point>(pts))) DoPolyline(pen, pts);
  }
  void Line(const Pen& pen, double x1, double y1, double x2, double y2) { Line(pen, {x1, y1}, {x2, y2}); }
  void Polyline(const Pen& pen, std::span<const Point> pts) {
    if (Ok(pen) && Ok(pts)) DoPolyline(pen, pts);
  }
  void Polyline(const Pen& pen, std::initializer_list<Point> pts) { Polyline(pen, std::span<const Point>(pts.begin(), pts.size())); }
  void DrawPolygon(const Pen& pen, std::span<const Point> pts) {
    if (Ok(pen) && Ok(pts)) DoPolygon(pts, &pen, nullptr);
  }
  void FillPolygon(const Brush& brush, std::span<const Point> pts) {
    if (Ok(pts)) DoPolygon(pts, nullptr, &brush);
  }
  // Fill, then stroke the outline.
  void FillDrawPolygon(const Brush& brush, const Pen& pen, std::span<const Point> pts) {
    if (Ok(pen) && Ok(pts)) DoPolygon(pts, &pen, &brush);
  }
  void DrawRectangle(const Pen& pen, const Rect& r) {
    if (Ok(pen) && Ok(r)) DoRectangle(r, &pen, nullptr);
  }
  void DrawEllipse(const Pen& pen, const Rect& box) {
    if (Ok(pen) && Ok(box)) DoEllipse(box, &pen, nullptr);
  }
  void FillEllipse(const Brush& brush, const Rect& box) {
    if (Ok(box)) DoEllipse(box, nullptr, &brush);
  }
  // Part of the ellipse in box from startDeg over sweepDeg (negative = anticlockwise).
  // On an ellipse the angles are those of the rays from the centre.
  void DrawArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) {
    if (Ok(pen) && Ok(box) && Ok(startDeg) && Ok(sweepDeg)) DoArc(pen, box, startDeg, sweepDeg);
  }
  void DrawPath(const Pen& pen, const Path& path) {
    if (Ok(pen) && Ok(path)) DoPath(path, &pen, nullptr);
  }
  void FillPath(const Brush& brush, const Path& path) {
    if (Ok(path)) DoPath(path, nullptr, &brush);
  }

  // ---- transform and state --------------------------------------------------------
  void Translate(double dx, double dy) {
    if (Ok(dx) && Ok(dy)) DoTranslate(dx, dy);
  }
  void Rotate(double degrees) {
    if (Ok(degrees)) DoRotate(degrees);
  }
  void ResetTransform() { DoResetTransform(); }
  // Saves transform and clip; Restore without a Save does nothing.
  void Save() { DoSave(); }
  void Restore() { DoRestore(); }

  // ---- clipping (intersected with the current clip) ------------------------------
  void ClipRect(const Rect& r) {
    if (Ok(r)) DoClipRect(r);
  }
  void ClipEllipse(const Rect& box) {
    if (Ok(box)) DoClipEllipse(box, false);
  }
  void ClipPolygon(std::span<const Point> pts) {
    if (Ok(pts)) DoClipPolygon(pts, false);
  }
  // Keep only what lies outside the shape.
  void ExcludeEllipse(const Rect& box) {
    if (Ok(box)) DoClipEllipse(box, true);
  }
  void ExcludePolygon(std::span<const Point> pts) {
    if (Ok(pts)) DoClipPolygon(pts, true);
  }
  void ResetClip() { DoResetClip(); }

  // ---- text -------------------------------------------------------------------------
  // Lines split at '\n'; each line aligned on its own, the block placed by opts.v.
  void DrawText(std::string_view text, Point at, const Font& font, Argb colour, const TextOptions& opts = {}) {
    if (Ok(at) && Ok(font)) DoText(text, at, nullptr, font, colour, opts);
  }
  // Placed inside r by opts (centred on both axes by default). No wrapping, no clipping.
  void DrawTextInRect(std::string_view text, const Rect& r, const Font& font, Argb colour,
                      const TextOptions& opts = {HAlign::kCenter, VAnchor::kCenter, std::nullopt}) {
    if (Ok(r) && Ok(font)) DoText(text, r.Center(), &r, font, colour, opts);
  }
  // Width of the widest line (trailing spaces count), height of all lines.
  TextSize MeasureText(std::string_view text, const Font& font) {
    if (!Ok(font)) return {};
    return DoMeasure(text, font);
  }
  // GDI+'s generic default string format pads the measured width with a sixth
  // of an em at each end (room for glyphs that overhang their cells); layouts
  // made with that format place text by this width. Font sizes are em pixels,
  // as GDI+ fonts give them. Height as MeasureText.
  static constexpr double kGenericDefaultPaddingEm = 1.0 / 6.0;
  TextSize MeasureTextGenericDefault(std::string_view text, const Font& font) {
    TextSize size = MeasureText(text, font);
    if (size.height > 0) size.width += 2 * kGenericDefaultPaddingEm * font.size;
    return size;
  }

  // ---- culling ----------------------------------------------------------------------
  // False when nothing painted within the user-space box, by pen (its stroke
  // reaching past the box) or filled, could show: it lies wholly outside the
  // surface or the clip, where the backend leaves figures and texts out. A
  // display that places hundreds of symbols and labels, most beyond a moving
  // map, skips those before formatting or laying out anything. True when
  // unsure, and on a backend that keeps every call (the recording one).
  bool MayShow(const Rect& box, const Pen* pen = nullptr) { return !Finite(box) || DoMayShow(box, pen); }
  // The same for a text of at most `lines` lines of at most `chars` characters
  // each, anchored at `at` by opts, before the text itself is made.
  bool MayShowText(Point at, const Font& font, const TextOptions& opts, int lines, int chars) {
    return !Finite({at.x, at.y, 0, 0}) || !std::isfinite(font.size) || DoMayShowText(at, font, opts, lines, chars);
  }

  // ---- pictures -------------------------------------------------------------------
  // The picture at its own size with its top-left corner at `at`, blended over what
  // is there by its alpha (GDI+ DrawImage, or the simulator laying out image elements).
  void DrawImage(const Image& image, Point at);
  // The picture stretched to fill the rectangle (the simulator laying out an image
  // element opened at another size than its bitmap's).
  void DrawImageInRect(const Image& image, const Rect& into) {
    if (Ok(into)) DoImage(image, into);
  }

 protected:
  virtual void DoResetState() = 0;
  virtual void DoClear(Argb argb) = 0;
  virtual void DoFillRect(const Rect& r, const Brush& brush) = 0;
  virtual void DoPolyline(const Pen& pen, std::span<const Point> pts) = 0;
  virtual void DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) = 0;
  virtual void DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) = 0;
  virtual void DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) = 0;
  virtual void DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) = 0;
  virtual void DoPath(const Path& path, const Pen* pen, const Brush* brush) = 0;
  virtual void DoTranslate(double dx, double dy) = 0;
  virtual void DoRotate(double degrees) = 0;
  virtual void DoResetTransform() = 0;
  virtual void DoSave() = 0;
  virtual void DoRestore() = 0;
  virtual void DoClipRect(const Rect& r) = 0;
  virtual void DoClipEllipse(const Rect& box, bool exclude) = 0;
  virtual void DoClipPolygon(std::span<const Point> pts, bool exclude) = 0;
  virtual void DoResetClip() = 0;
  // rect is null for text at a point (then at is the anchor); else at is its centre.
  virtual void DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
                      const TextOptions& opts) = 0;
  virtual TextSize DoMeasure(std::string_view text, const Font& font) = 0;
  // into is the picture's own size wherever it is not stretched.
  virtual void DoImage(const Image& image, const Rect& into) = 0;
  // A backend that keeps no stamps (the recording one) paints every figure in place.
  virtual void DoAllowStamps() {}
  virtual bool DoMayShow(const Rect&, const Pen*) { return true; }
  virtual bool DoMayShowText(Point, const Font&, const TextOptions&, int, int) { return true; }

  void CountDropped() { ++dropped_; }

 private:
  // Without counting a drop: a query leaves that to the drawing calls.
  static bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) &&
           std::fabs(r.x) <= kCoordinateLimit && std::fabs(r.y) <= kCoordinateLimit &&
           std::fabs(r.w) <= kCoordinateLimit && std::fabs(r.h) <= kCoordinateLimit;
  }
  bool Ok(double v) {
    if (std::isfinite(v) && std::fabs(v) <= kCoordinateLimit) return true;
    ++dropped_;
    return false;
  }
  bool Ok(Point p) { return Ok(p.x) && Ok(p.y); }
  bool Ok(const Rect& r) { return Ok(r.x) && Ok(r.y) && Ok(r.w) && Ok(r.h); }
  bool Ok(std::span<const Point> pts) {
    for (const Point& p : pts)
      if (!Ok(p)) return false;
    return true;
  }
  bool Ok(const Pen& pen) {
    if (!Ok(static_cast<double>(pen.width))) return false;
    for (float d : pen.dashes)
      if (!Ok(static_cast<double>(d))) return false;
    return true;
  }
  bool Ok(const Font& font) { return Ok(static_cast<double>(font.size)); }
  bool Ok(const Path& path) {
    for (const Path::Op& op : path.Ops()) {
      if (op.kind == Path::OpKind::kLine && !(Ok(op.a) && Ok(op.b))) return false;
      if (op.kind == Path::OpKind::kArc && !(Ok(op.box) && Ok(op.start) && Ok(op.sweep))) return false;
    }
    return true;
  }

  int width_, height_;
  int dropped_ = 0;
};

}  // namespace gfx
