// Where the dials sit on the element and points on them.
#pragma once

#include <cmath>

#include "common/geo/angle_units.h"
#include "host/gfx/canvas.h"

struct DialPlace {
  double cx = 0, cy = 0, d = 0;  // centre and dial size D

  // The point at a clockwise screen angle (degrees) and radius.
  gfx::Point At(double deg, double radius) const {
    const double t = geo::kFullPiAngles.ToRadians(deg);
    return {cx + radius * std::cos(t), cy + radius * std::sin(t)};
  }
  gfx::Rect Circle(double radius) const { return {cx - radius, cy - radius, 2 * radius, 2 * radius}; }
};

inline double DialSize(int width) { return 0.25 * width; }
inline DialPlace N1Dial(int engine, int width, int height) {
  return {(engine == 0 ? 0.51 : 0.84) * width, 0.25 * height, DialSize(width)};
}
inline DialPlace EgtDial(int engine, int width, int height) {
  return {(engine == 0 ? 0.51 : 0.84) * width, 0.62 * height, DialSize(width)};
}
