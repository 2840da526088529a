/*
 * Fits the rose and the map arc to the element's pixels, with sizes below 1 raised to 1 before
 * they are divided by.
 */
#include "hsiview/frame/ehsi_layout.h"

#include <algorithm>

EhsiLayout LayoutEhsi(int width, int height) {
  EhsiLayout l;
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  l.width = w;
  l.height = h;
  // Wider than the design frame: the height decides, else the width.
  l.s = static_cast<double>(w) / h > 276.0 / 320.0 ? h / 320.0 : w / 276.0;
  l.cx = w / 2;
  l.cy = static_cast<int>(h / 1.9);
  // At 276 x 320 the width allows 104 and the height 113, so 104 is taken.
  l.radius = std::min(static_cast<int>(0.88 * w - w / 2), static_cast<int>(0.88 * h - h / 1.9));
  l.mapX = w / 2;
  l.mapY = static_cast<int>(0.85 * h);
  l.arcRadius = static_cast<int>(0.75 * h);
  return l;
}
