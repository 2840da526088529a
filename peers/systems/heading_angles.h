// Headings and tracks in degrees as the autopilot compares them.
#pragma once

#include <cmath>

namespace systems {

// Into 0 to below 360.
inline double Fold360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0.0) d += 360.0;
  return d;
}

// b - a folded into -180..180: the shorter change from a to b.
inline double ShortChange(double a, double b) {
  const double d = Fold360(b - a);
  return d > 180.0 ? d - 360.0 : d;
}

}  // namespace systems
