/*
 * Builds one frame's pens, brushes and fonts. The brightness is limited first, the colours are
 * mixed once from it, and the pens and brushes of a colour share that value; line widths and font
 * sizes follow the scale or the element's height.
 */
#include "hsiview/frame/ehsi_paint.h"

#include <algorithm>

namespace {

gfx::Argb Dim(int r, int g, int b, int32_t k) { return gfx::MakeArgb(DimPart(r, k), DimPart(g, k), DimPart(b, k)); }

}  // namespace

EhsiPaintSet MakeEhsiPaint(int32_t brightness, double s, int height) {
  // The limit keeps DimPart within a byte: 255 at brightness 33 would be 262 and wrap to 6.
  const int32_t k = std::clamp<int32_t>(brightness, 0, 32);
  // The floors keep lines from vanishing: up to scale 4 the main pens stay 2 wide, and up to about
  // 3.3 the thin ones stay 1.
  const float d = static_cast<float>(std::max(2.0, 0.5 * s));
  const float t = static_cast<float>(std::max(1.0, 0.3 * s));
  const gfx::Argb white = Dim(255, 255, 255, k);
  // At brightness 16 this is 119, 97, 39.
  const gfx::Argb amber = Dim(239, 194, 78, k);
  const gfx::Argb green = Dim(0, 255, 0, k);
  const gfx::Argb magenta = Dim(255, 0, 255, k);
  // Grey rises by 4 a step, reaching 128 at 32.
  const gfx::Argb grey = gfx::MakeArgb(static_cast<uint8_t>(4 * k), static_cast<uint8_t>(4 * k),
                                       static_cast<uint8_t>(4 * k));
  const gfx::Argb skyBlue = Dim(0, 200, 255, k);
  const gfx::Argb yellow = Dim(255, 255, 0, k);
  // The red's two 64s stay as they are at every brightness.
  const gfx::Argb red = gfx::MakeArgb(DimPart(255, k), 64, 64);

  EhsiPaintSet p;
  p.made = true;
  p.whitePen = gfx::Pen(white, d);
  p.wideWhitePen = gfx::Pen(white, 5 * d);
  p.blackPen = gfx::Pen(gfx::MakeArgb(0, 0, 0), 2 * d);
  p.amberPen = gfx::Pen(amber, d);
  p.greenPen = gfx::Pen(green, d);
  p.magentaPen = gfx::Pen(magenta, d);
  p.greyPen = gfx::Pen(grey, t);
  p.skyBluePen = gfx::Pen(skyBlue, t);
  p.thinWhitePen = gfx::Pen(white, t);
  p.thinYellowPen = gfx::Pen(yellow, t);
  p.thinRedPen = gfx::Pen(red, t);
  p.whiteDashPen = gfx::Pen(white, d, {8, 3});
  p.whiteShortDashPen = gfx::Pen(white, d, {4, 3});
  p.greenDashPen = gfx::Pen(green, d, {8, 3});
  p.magentaSparseDashPen = gfx::Pen(magenta, d, {4, 10});
  p.magentaDashDotPen = gfx::Pen(magenta, d, {4, 2, 10, 2});
  p.whiteBrush = {white};
  p.skyBlueBrush = {skyBlue};
  p.amberBrush = {amber};
  p.yellowBrush = {yellow};
  p.redBrush = {red};
  p.greenBrush = {green};
  p.magentaBrush = {magenta};
  p.greyBrush = {grey};
  // The division drops the remainder: heights 320 to 335 all give 20.
  p.annunciationFont = {"Arial", static_cast<float>(height / 16), false, false};
  p.largeFont = {"Lucida Console", static_cast<float>(16 * s), false, false};
  p.smallFont = {"Lucida Console", static_cast<float>(12 * s), false, false};
  p.extraLargeFont = {"Lucida Console", static_cast<float>(18 * s), false, false};
  return p;
}
