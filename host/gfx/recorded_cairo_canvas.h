// A canvas that paints pixels and keeps the primitives of the same calls, so a
// gauge opened for pictures can be asserted on frame by frame without being
// drawn twice.
#pragma once

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/recording_canvas.h"

namespace gfx {

class RecordedCairoCanvas : public CairoCanvas {
 public:
  RecordedCairoCanvas(int width, int height) : CairoCanvas(width, height), recording_(width, height) {}

  RecordingCanvas& Recording() { return recording_; }
  const RecordingCanvas& Recording() const { return recording_; }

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
  void DoTranslate(double dx, double dy) override;
  void DoRotate(double degrees) override;
  void DoResetTransform() override;
  void DoSave() override;
  void DoRestore() override;
  void DoClipRect(const Rect& r) override;
  void DoClipEllipse(const Rect& box, bool exclude) override;
  void DoClipPolygon(std::span<const Point> pts, bool exclude) override;
  void DoResetClip() override;
  void DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
              const TextOptions& opts) override;
  void DoImage(const Image& image, const Rect& into) override;
  // Every call is kept, beyond the picture too: nothing is skipped.
  bool DoMayShow(const Rect&, const Pen*) override { return true; }
  bool DoMayShowText(Point, const Font&, const TextOptions&, int, int) override { return true; }

 private:
  RecordingCanvas recording_;
};

// The primitives a canvas keeps: a recording canvas itself, the recording beside
// a picture's pixels, or null for a canvas that keeps none.
RecordingCanvas* RecordingOf(Canvas* canvas);
const RecordingCanvas* RecordingOf(const Canvas* canvas);

}  // namespace gfx
