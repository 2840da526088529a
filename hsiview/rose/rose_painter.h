// Placing design-unit shapes on the rose: points given relative to the rose
// centre ("up" is negative y), scaled by s and turned clockwise on the screen.
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "common/geo/angle_units.h"
#include "host/gfx/canvas.h"

struct DesignPoint {
  double x, y;
};

class RoseFrame {
 public:
  RoseFrame(double cx, double cy, double s) : cx_(cx), cy_(cy), s_(s) {}

  // The screen point of design point p turned by phi degrees clockwise, moved
  // first by (dx, dy) design units in the turned frame.
  gfx::Point At(DesignPoint p, double phi, double dx = 0, double dy = 0) const {
    const double a = geo::kAircraftAngles.ToRadians(phi);
    const double x = (p.x + dx) * s_, y = (p.y + dy) * s_;
    return {cx_ + x * std::cos(a) - y * std::sin(a), cy_ + x * std::sin(a) + y * std::cos(a)};
  }
  std::vector<gfx::Point> Shape(std::initializer_list<DesignPoint> pts, double phi, double dx = 0,
                                double dy = 0) const {
    std::vector<gfx::Point> out;
    out.reserve(pts.size());
    for (const DesignPoint& p : pts) out.push_back(At(p, phi, dx, dy));
    return out;
  }
  double S() const { return s_; }

 private:
  double cx_, cy_, s_;
};
