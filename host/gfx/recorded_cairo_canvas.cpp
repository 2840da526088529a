/*
 * Paints each forwarded call with cairo, then repeats it on the recording canvas held beside the
 * pixels. The recording is driven through its public calls and keeps its own transform, clip and
 * saved states. That is why state changes are forwarded as well as drawing: a missed one would put
 * later primitives in the wrong place or under the wrong clip. RecordingOf gets from a plain
 * Canvas pointer to the primitives.
 */
#include "host/gfx/recorded_cairo_canvas.h"

namespace gfx {

void RecordedCairoCanvas::DoResetState() {
  CairoCanvas::DoResetState();
  recording_.ResetState();
}
void RecordedCairoCanvas::DoClear(Argb argb) {
  CairoCanvas::DoClear(argb);
  recording_.Clear(argb);
}
void RecordedCairoCanvas::DoFillRect(const Rect& r, const Brush& brush) {
  CairoCanvas::DoFillRect(r, brush);
  recording_.FillRect(r, brush);
}
void RecordedCairoCanvas::DoPolyline(const Pen& pen, std::span<const Point> pts) {
  CairoCanvas::DoPolyline(pen, pts);
  recording_.Polyline(pen, pts);
}
void RecordedCairoCanvas::DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) {
  CairoCanvas::DoPolygon(pts, pen, brush);
  // A polygon with both pen and brush goes over as one call, so it is not split into a fill and an
  // outline. With neither, nothing is recorded.
  if (pen && brush) recording_.FillDrawPolygon(*brush, *pen, pts);
  else if (pen) recording_.DrawPolygon(*pen, pts);
  else if (brush) recording_.FillPolygon(*brush, pts);
}
void RecordedCairoCanvas::DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) {
  CairoCanvas::DoRectangle(r, pen, brush);
  // Unlike the polygon, a rectangle with both is passed on as two calls, fill before outline.
  if (brush) recording_.FillRect(r, *brush);
  if (pen) recording_.DrawRectangle(*pen, r);
}
void RecordedCairoCanvas::DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) {
  CairoCanvas::DoEllipse(box, pen, brush);
  if (brush) recording_.FillEllipse(*brush, box);
  if (pen) recording_.DrawEllipse(*pen, box);
}
void RecordedCairoCanvas::DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) {
  CairoCanvas::DoArc(pen, box, startDeg, sweepDeg);
  recording_.DrawArc(pen, box, startDeg, sweepDeg);
}
void RecordedCairoCanvas::DoPath(const Path& path, const Pen* pen, const Brush* brush) {
  CairoCanvas::DoPath(path, pen, brush);
  if (brush) recording_.FillPath(*brush, path);
  if (pen) recording_.DrawPath(*pen, path);
}
void RecordedCairoCanvas::DoTranslate(double dx, double dy) {
  CairoCanvas::DoTranslate(dx, dy);
  recording_.Translate(dx, dy);
}
void RecordedCairoCanvas::DoRotate(double degrees) {
  CairoCanvas::DoRotate(degrees);
  recording_.Rotate(degrees);
}
void RecordedCairoCanvas::DoResetTransform() {
  CairoCanvas::DoResetTransform();
  recording_.ResetTransform();
}
void RecordedCairoCanvas::DoSave() {
  // Both sides stack their own state, so Save and Restore must reach both or the recorded
  // transform and clip drift from the painted ones.
  CairoCanvas::DoSave();
  recording_.Save();
}
void RecordedCairoCanvas::DoRestore() {
  CairoCanvas::DoRestore();
  recording_.Restore();
}
void RecordedCairoCanvas::DoClipRect(const Rect& r) {
  CairoCanvas::DoClipRect(r);
  recording_.ClipRect(r);
}
void RecordedCairoCanvas::DoClipEllipse(const Rect& box, bool exclude) {
  CairoCanvas::DoClipEllipse(box, exclude);
  if (exclude) recording_.ExcludeEllipse(box);
  else recording_.ClipEllipse(box);
}
void RecordedCairoCanvas::DoClipPolygon(std::span<const Point> pts, bool exclude) {
  CairoCanvas::DoClipPolygon(pts, exclude);
  if (exclude) recording_.ExcludePolygon(pts);
  else recording_.ClipPolygon(pts);
}
void RecordedCairoCanvas::DoResetClip() {
  CairoCanvas::DoResetClip();
  recording_.ResetClip();
}
void RecordedCairoCanvas::DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
                                 const TextOptions& opts) {
  CairoCanvas::DoText(text, at, rect, font, colour, opts);
  // The rectangle decides the call; with one present, the point is not passed on.
  if (rect) recording_.DrawTextInRect(text, *rect, font, colour, opts);
  else recording_.DrawText(text, at, font, colour, opts);
}
void RecordedCairoCanvas::DoImage(const Image& image, const Rect& into) {
  // Canvas::DrawImage arrives here too, with a rectangle of the picture's own size.
  CairoCanvas::DoImage(image, into);
  recording_.DrawImageInRect(image, into);
}

RecordingCanvas* RecordingOf(Canvas* canvas) {
  // The result is the canvas itself or a member of it, so it lives no longer than the canvas. A
  // null canvas gives null, since dynamic_cast passes null through.
  if (auto* recording = dynamic_cast<RecordingCanvas*>(canvas)) return recording;
  if (auto* both = dynamic_cast<RecordedCairoCanvas*>(canvas)) return &both->Recording();
  return nullptr;
}

// The cast only reuses the search above; the result is const again and nothing is modified.
const RecordingCanvas* RecordingOf(const Canvas* canvas) { return RecordingOf(const_cast<Canvas*>(canvas)); }

}  // namespace gfx
