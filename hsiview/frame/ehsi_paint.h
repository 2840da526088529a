// The pens, brushes and fonts of one frame, made with the side's brightness.
#pragma once

#include <cstdint>

#include "host/gfx/canvas.h"

struct EhsiPaintSet {
  bool made = false;
  gfx::Pen whitePen, wideWhitePen, blackPen, amberPen, greenPen, magentaPen, greyPen, skyBluePen;
  gfx::Pen thinWhitePen, thinYellowPen, thinRedPen;
  gfx::Pen whiteDashPen, whiteShortDashPen, greenDashPen, magentaSparseDashPen, magentaDashDotPen;
  gfx::Brush whiteBrush, skyBlueBrush, amberBrush, yellowBrush, redBrush, greenBrush, magentaBrush, greyBrush;
  gfx::Font annunciationFont, largeFont, smallFont, extraLargeFont;
};

// A colour part at brightness 0..32 (integer arithmetic, as the display dims).
constexpr uint8_t DimPart(int part, int32_t brightness) {
  return static_cast<uint8_t>(part * brightness / 32);
}

// Pens and brushes at brightness (limited to 0..32) for scale s; fonts for an
// element of height h.
EhsiPaintSet MakeEhsiPaint(int32_t brightness, double s, int height);
