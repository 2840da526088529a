#include "adiview/frame/eadi_layout.h"

#include <algorithm>

EadiLayout LayoutEadi(int width, int height, bool tapeLayout) {
  EadiLayout l;
  const double w = std::max(width, 1);
  const double h = std::max(height, 1);
  l.width = w;
  l.height = h;
  l.s = w / 280.0;
  // The tape layout moves the window right and down to make room for the tape
  // and the boxed annunciator, and flattens it at 0.87 H.
  const double centre = tapeLayout ? 0.52 : 0.5;
  const double bottom = tapeLayout ? 0.87 : 0.89;
  l.cx = centre * w;
  l.cy = centre * h;
  l.radius = std::min(0.89 * w - l.cx, bottom * h - 0.5 * h);
  l.x95 = 0.95 * w;
  l.x05 = 0.05 * w;
  return l;
}
