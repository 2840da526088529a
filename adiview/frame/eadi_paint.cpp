#include "adiview/frame/eadi_paint.h"

#include <algorithm>

namespace {

gfx::Brush Dimmed(int r, int g, int b, int32_t k) {
  return {gfx::MakeArgb(EadiDimPart(r, k), EadiDimPart(g, k), EadiDimPart(b, k))};
}

}  // namespace

EadiPaintSet MakeEadiPaint(int32_t brightness, const EadiLayout& layout) {
  const int32_t k = std::clamp(brightness, 0, 32);
  EadiPaintSet p;
  p.whiteBrush = Dimmed(255, 255, 255, k);
  p.amberBrush = Dimmed(239, 194, 78, k);
  p.redBrush = Dimmed(255, 64, 64, k);
  p.blackBrush = Dimmed(0, 0, 0, k);
  p.greenBrush = Dimmed(0, 255, 0, k);
  p.magentaBrush = Dimmed(255, 0, 255, k);
  const double s = layout.s;
  p.labelFont = {"Arial", static_cast<float>(layout.height / 16), false, false};
  p.font12 = {"Lucida Console", static_cast<float>(12 * s), false, false};
  p.font14 = {"Lucida Console", static_cast<float>(14 * s), false, false};
  p.font16 = {"Lucida Console", static_cast<float>(16 * s), false, false};
  p.font18 = {"Lucida Console", static_cast<float>(18 * s), false, false};
  return p;
}
