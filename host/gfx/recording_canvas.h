// A canvas that keeps what was drawn as a list of primitives in device space,
// for tests to assert on texts, colours, shapes and clips. Text metrics are fake
// and fixed (advance 0.6 em per character, cell 1.15 em of which 0.9 em ascent),
// so layouts that measure text are testable without fonts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/gfx/affine.h"
#include "host/gfx/canvas.h"
#include "host/gfx/text_layout.h"

namespace gfx {

enum class PrimitiveKind : uint8_t {
  kClear, kFillRect, kLine, kPolyline, kPolygon, kRectangle, kEllipse, kArc, kPath, kText, kImage,
};

enum class PaintMode : uint8_t { kStroke, kFill, kFillStroke };

// One clip step in device space. Ellipses keep box; rectangles and ellipses under
// a rotation are kept as polygons.
struct ClipShape {
  enum class Kind : uint8_t { kRect, kEllipse, kPolygon } kind;
  bool exclude = false;
  Rect box;
  std::vector<Point> points;
  bool Contains(Point p) const;  // inside the shape itself (ignores exclude)
};

// The clip active when a primitive was drawn: every step must let the point through.
struct ClipState {
  std::vector<ClipShape> shapes;
  bool Allows(Point p) const;
};

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::kLine;
  PaintMode mode = PaintMode::kStroke;
  // Device space. Lines and polygons: their points; rectangles: the four corners;
  // ellipses: the centre; arcs: start and end point; paths: every line end and arc
  // end in order; text: the baseline origin of each line; images: the top-left corner.
  std::vector<Point> points;
  Rect rect;  // device-space bounding box (ellipse/arc: the transformed box)
  double startDeg = 0, sweepDeg = 0;  // arcs, rotation already added
  std::optional<Pen> pen;
  std::optional<Brush> brush;
  Argb colour = 0;  // text and clear colour
  std::string text;  // text, or the picture's name for images
  Font font;
  TextOptions options;
  bool inRect = false;  // DrawTextInRect
  Point anchor;         // text anchor (or rect centre), device space
  std::vector<Path::Op> path;  // paths, device space
  double rotation = 0;  // degrees of the transform in force
  std::shared_ptr<const ClipState> clip;  // null: not clipped

  bool Clipped() const { return clip != nullptr && !clip->shapes.empty(); }
  bool VisibleAt(Point p) const { return clip == nullptr || clip->Allows(p); }
};

class RecordingCanvas : public Canvas {
 public:
  static constexpr double kAdvanceEm = 0.6;
  static constexpr double kAscentEm = 0.9;
  static constexpr double kLineHeightEm = 1.15;

  RecordingCanvas(int width, int height);

  const std::vector<Primitive>& Primitives() const { return primitives_; }
  std::vector<const Primitive*> OfKind(PrimitiveKind kind) const;
  std::vector<const Primitive*> Texts() const { return OfKind(PrimitiveKind::kText); }
  const Primitive* FindText(std::string_view text) const;  // first exact match
  std::vector<const Primitive*> FindTexts(std::string_view text) const;
  std::vector<const Primitive*> Images() const { return OfKind(PrimitiveKind::kImage); }
  // Empties the list between frames (drawing state is kept; see ResetState).
  void ClearRecording() { primitives_.clear(); }
  // false: nothing is kept (measuring the drawing logic alone).
  void SetKeepPrimitives(bool keep) { keep_ = keep; }

  static FontMetrics MetricsFor(const Font& font);
  static double LineWidth(std::string_view line, const Font& font);

 protected:
  void DoResetState() override;
  void DoClear(Argb argb) override;
  void DoFillRect(const Rect& r, const Brush& brush) override;
  void DoPolyline(const Pen& pen, std::span<const Point> pts) override;
  void DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) override;
  void DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) override;
  void DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) override;
  void DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) override;
  void DoPath(const Path& path, const Pen* pen, const Brush* brush) override;
  void DoTranslate(double dx, double dy) override { state_.transform.Translate(dx, dy); }
  void DoRotate(double degrees) override { state_.transform.Rotate(degrees); }
  void DoResetTransform() override { state_.transform = Affine{}; }
  void DoSave() override { saved_.push_back(state_); }
  void DoRestore() override;
  void DoClipRect(const Rect& r) override;
  void DoClipEllipse(const Rect& box, bool exclude) override;
  void DoClipPolygon(std::span<const Point> pts, bool exclude) override;
  void DoResetClip() override { state_.clip.reset(); }
  void DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
              const TextOptions& opts) override;
  TextSize DoMeasure(std::string_view text, const Font& font) override;
  void DoImage(const Image& image, const Rect& into) override;

 private:
  struct State {
    Affine transform;
    std::shared_ptr<const ClipState> clip;
  };

  Primitive Begin(PrimitiveKind kind, const Pen* pen, const Brush* brush) const;
  void Keep(Primitive&& p);
  void AddClip(ClipShape&& shape);
  Rect DeviceBox(const Rect& box) const;  // box moved by the transform, size kept
  std::vector<Point> Corners(const Rect& r) const;

  State state_;
  std::vector<State> saved_;
  std::vector<Primitive> primitives_;
  bool keep_ = true;
};

}  // namespace gfx
