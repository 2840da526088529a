#include "eicasview/frame/eicas_layout.h"

#include <algorithm>
#include <cmath>

EicasLayout LayoutEicas(int width, int height) {
  EicasLayout l;
  l.width = std::max(width, 1);
  l.height = std::max(height, 1);
  const double w = l.width, h = l.height;
  // A wide element is fitted by its height, a narrow one by its width.
  l.s = (w / h > 1.2 ? h / 276.0 : w / 330.0) * 1.15;
  l.left = 0.08 * w;
  l.right = 0.92 * w;
  l.top = 0.08 * h;
  l.bottom = 0.92 * h;
  l.centreX = w / 2;
  l.centreY = h / 2;
  l.radius = static_cast<int>(std::min(std::trunc(0.89 * w - w / 2), std::trunc(0.89 * h - h / 2)));
  return l;
}
