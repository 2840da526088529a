// A 2-D affine transform for the recording backend (GDI+ order: a new
// translate or rotate applies to points before the existing transform).
#pragma once

#include <cmath>
#include <numbers>

#include "host/gfx/canvas.h"

namespace gfx {

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  void Translate(double dx, double dy) {
    e += a * dx + c * dy;
    f += b * dx + d * dy;
  }
  void Rotate(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    const double na = a * cs + c * sn, nb = b * cs + d * sn;
    const double nc = -a * sn + c * cs, nd = -b * sn + d * cs;
    a = na, b = nb, c = nc, d = nd;
  }
  // Rotation of the transform, degrees clockwise, in (-180, 180].
  double RotationDegrees() const { return std::atan2(b, a) * 180.0 / std::numbers::pi; }
  bool IsTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

}  // namespace gfx
