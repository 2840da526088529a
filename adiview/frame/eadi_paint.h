// The pens, brushes and fonts of one frame, made with the side's brightness.
#pragma once

#include <cstdint>

#include "adiview/frame/eadi_layout.h"
#include "host/gfx/canvas.h"

struct EadiPaintSet {
  gfx::Pen whitePen, redPen, blackPen, yellowPen, amberPen, greenPen, magentaPen, wideMagentaPen;
  gfx::Brush skyBrush, groundBrush;
  gfx::Brush whiteBrush, amberBrush, redBrush, blackBrush, greenBrush, magentaBrush;
  gfx::Font labelFont, font12, font14, font16, font18;
};

// A colour part at brightness 0..32 (integer arithmetic, as the display dims).
constexpr uint8_t EadiDimPart(int part, int32_t brightness) { return static_cast<uint8_t>(part * brightness / 32); }

// Pens and brushes at brightness (limited to 0..32) and fonts sized for the layout.
EadiPaintSet MakeEadiPaint(int32_t brightness, const EadiLayout& layout);
