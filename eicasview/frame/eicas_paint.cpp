/*
 * Makes one frame's drawing tools: the brightness dims the colours, and the scale sets pen widths
 * and font sizes. The colours are worked out here, so a new brightness shows only in a newly made
 * paint.
 */
#include "eicasview/frame/eicas_paint.h"

#include <algorithm>

gfx::Argb EicasDimmed(int r, int g, int b, int32_t brightness) {
  // The clamp keeps each product within a byte for parts up to 255; 239 at brightness 10 is 2390 /
  // 32 = 74.
  const int32_t k = std::clamp(brightness, 0, 32);
  return gfx::MakeArgb(static_cast<uint8_t>(r * k / 32), static_cast<uint8_t>(g * k / 32),
                       static_cast<uint8_t>(b * k / 32));
}

EicasPaint MakeEicasPaint(int32_t brightness, double s) {
  const int32_t k = brightness;
  EicasPaint p;
  const auto pen = [&](int r, int g, int b, double width) {
    return gfx::Pen(EicasDimmed(r, g, b, k), static_cast<float>(width));
  };
  // The GDI height is cut to whole pixels: at s = 1.15 it is 14, while textFont keeps 14.95.
  p.gdiFont = {"Lucida Console", static_cast<float>(static_cast<int>(13 * s)), false, true};
  p.alertFont = {"Arial Narrow", static_cast<float>(11 * s), true, false};
  p.labelFont = {"Lucida Console", static_cast<float>(15 * s), true, false};
  p.textFont = {"Lucida Console", static_cast<float>(13 * s), false, false};
  p.blackBrush = {gfx::MakeArgb(0, 0, 0)};
  p.whiteBrush = {EicasDimmed(255, 255, 255, k)};
  p.yellowBrush = {EicasDimmed(255, 255, 0, k)};
  p.redBrush = {EicasDimmed(184, 0, 0, k)};
  p.greenBrush = {EicasDimmed(0, 255, 0, k)};
  p.cyanBrush = {EicasDimmed(0, 200, 255, k)};
  p.whitePen = pen(255, 255, 255, 2 * s);
  p.redPen = pen(184, 0, 0, 2 * s);
  p.amberPen = pen(239, 194, 78, 2 * s);
  p.greenPen = pen(0, 255, 0, 2 * s);
  p.magentaPen = pen(255, 0, 255, 2 * s);
  p.amberMediumPen = pen(239, 194, 78, 1.5 * s);
  p.cyanPen = pen(0, 200, 255, 0.75 * s);
  p.gdiGreen = EicasDimmed(0, 255, 0, k);
  p.gdiWhite = EicasDimmed(255, 255, 255, k);
  p.gdiAmber = EicasDimmed(239, 194, 78, k);
  return p;
}
