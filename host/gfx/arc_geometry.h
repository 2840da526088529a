// Arcs by bounding box with GDI+ angles: degrees clockwise from +x, and on an
// ellipse the angle of the ray from the centre (not the ellipse parameter).
#pragma once

#include "host/gfx/canvas.h"

namespace gfx {

// Ellipse parameter (radians, unwrapped to stay near the ray angle) of the point
// hit by the ray at rayDeg.
double EllipseParameter(double rx, double ry, double rayDeg);

// Parameters of the arc's two ends; the sweep is limited to one turn.
struct ArcParameters {
  double t0 = 0, t1 = 0;
};
ArcParameters ArcToParameters(const Rect& box, double startDeg, double sweepDeg);

Point EllipsePoint(const Rect& box, double t);

}  // namespace gfx
