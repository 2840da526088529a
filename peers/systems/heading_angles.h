// Headings and tracks in degrees as the autopilot compares them.
#pragma once

#include <cmath>

#include "common/geo/angle_wrap.h"

namespace systems {

// b - a folded into -180..180: the shorter change from a to b.
inline double ShortChange(double a, double b) { return geo::Wrap180(b - a); }

}  // namespace systems
