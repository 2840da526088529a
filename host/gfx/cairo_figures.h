// The pieces of painting a figure with cairo that the canvas and its stamps
// share: pen and colour set-up, outlines appended to the current path, and the
// fill-then-stroke of a figure.
#pragma once

#include <span>

#include "host/gfx/canvas.h"

typedef struct _cairo cairo_t;

namespace gfx {

// Miters reach at most this many half pen widths past a corner.
constexpr double kMiterLimit = 10.0;

// Caps, joins, miter limit and antialiasing every figure is painted with.
void SetFigureStyle(cairo_t* cr);
void SetSourceArgb(cairo_t* cr, Argb argb);
void SetPen(cairo_t* cr, const Pen& pen);
// Room around a figure's path for what its stroke adds: half the width, and
// miters up to the limit, plus antialiasing.
double StrokeRoom(const Pen* pen);
void AppendArc(cairo_t* cr, const Rect& box, double startDeg, double sweepDeg);
void AppendPolygon(cairo_t* cr, std::span<const Point> pts, double offset);
// Fills (even-odd) then strokes the current path, keeping it.
void FillAndStroke(cairo_t* cr, const Pen* pen, const Brush* brush);

}  // namespace gfx
