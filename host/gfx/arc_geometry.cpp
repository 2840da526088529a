/*
 * Converts GDI+ ray angles on a bounding box into ellipse parameters, and those into points.
 */
#include "host/gfx/arc_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

double EllipseParameter(double rx, double ry, double rayDeg) {
  const double theta = rayDeg * std::numbers::pi / 180.0;
  double diff = std::atan2(rx * std::sin(theta), ry * std::cos(theta)) - theta;
  // Takes out whole turns lost by atan2: on a circle, a ray at 270 degrees comes back as -90, the
  // difference of -360 becomes 0 and the result stays 270.
  diff = std::remainder(diff, 2 * std::numbers::pi);
  return theta + diff;
}

ArcParameters ArcToParameters(const Rect& box, double startDeg, double sweepDeg) {
  const double rx = box.w / 2, ry = box.h / 2;
  const double sweep = std::clamp(sweepDeg, -360.0, 360.0);
  if (std::fabs(sweep) >= 360.0) {
    const double t0 = EllipseParameter(rx, ry, startDeg);
    return {t0, t0 + (sweep > 0 ? 2 : -2) * std::numbers::pi};
  }
  return {EllipseParameter(rx, ry, startDeg), EllipseParameter(rx, ry, startDeg + sweep)};
}

Point EllipsePoint(const Rect& box, double t) {
  const Point c = box.Center();
  return {c.x + box.w / 2 * std::cos(t), c.y + box.h / 2 * std::sin(t)};
}

}  // namespace gfx
