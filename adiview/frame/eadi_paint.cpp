/*
 * Builds the pens, brushes and fonts of one frame. Colours depend on the brightness and sizes on
 * the layout, so the set has to be made again when either changes.
 */
#include "adiview/frame/eadi_paint.h"

#include <algorithm>

namespace {

// Dims the three channels separately by the same step k, so every colour of the set follows one
// brightness.
gfx::Argb Dimmed(int r, int g, int b, int32_t k) {
  return gfx::MakeArgb(EadiDimPart(r, k), EadiDimPart(g, k), EadiDimPart(b, k));
}

}  // namespace

EadiPaintSet MakeEadiPaint(int32_t brightness, const EadiLayout& layout) {
  // A brightness outside 0 to 32 is taken as the nearer end before it reaches the dimming.
  const int32_t k = std::clamp(brightness, 0, 32);
  const double s = layout.s;
  // Every pen is at least 1.6 units wide so thin lines stay visible on a small element.
  const auto w = static_cast<float>(std::max(s, 1.6));
  EadiPaintSet p;
  // At a width of 304, s is 1.09 and the pens stay at 1.6; they grow with the element once it is
  // wider than 1.6 x 280 = 448.
  p.whitePen = {Dimmed(255, 255, 255, k), w};
  p.redPen = {Dimmed(255, 64, 64, k), w};
  p.blackPen = {Dimmed(0, 0, 0, k), w};
  p.yellowPen = {Dimmed(255, 255, 0, k), w};
  p.amberPen = {Dimmed(239, 194, 78, k), w};
  p.greenPen = {Dimmed(0, 255, 0, k), w};
  p.magentaPen = {Dimmed(255, 0, 255, k), w};
  // Scaled from w and not from s, so it stays half as wide again as the others even at their
  // minimum: 2.4 against 1.6.
  p.wideMagentaPen = {Dimmed(255, 0, 255, k), 1.5f * w};
  p.skyBrush = {Dimmed(33, 110, 190, k)};
  p.groundBrush = {Dimmed(121, 103, 31, k)};
  p.whiteBrush = {Dimmed(255, 255, 255, k)};
  p.amberBrush = {Dimmed(239, 194, 78, k)};
  p.redBrush = {Dimmed(255, 64, 64, k)};
  p.blackBrush = {Dimmed(0, 0, 0, k)};
  p.greenBrush = {Dimmed(0, 255, 0, k)};
  p.magentaBrush = {Dimmed(255, 0, 255, k)};
  // This font follows the element's height, 258 / 16 = 16.1, while the others follow its width
  // through s.
  p.labelFont = {"Arial", static_cast<float>(layout.height / 16), false, false};
  p.font12 = {"Lucida Console", static_cast<float>(12 * s), false, false};
  p.font14 = {"Lucida Console", static_cast<float>(14 * s), false, false};
  p.font16 = {"Lucida Console", static_cast<float>(16 * s), false, false};
  p.font18 = {"Lucida Console", static_cast<float>(18 * s), false, false};
  return p;
}
