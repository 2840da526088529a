// The pens, brushes and fonts of one EICAS frame, made at the drawn brightness.
// Only what the renderers draw with is made.
#pragma once

#include <cstdint>

#include "host/gfx/canvas.h"

struct EicasPaint {
  gfx::Font gdiFont;  // GDI "Lucida Console", cell height 13 s: the thrust reference texts
  gfx::Font alertFont, labelFont, textFont;
  gfx::Brush blackBrush, whiteBrush, yellowBrush, redBrush, greenBrush, cyanBrush;
  gfx::Pen whitePen, redPen, amberPen, greenPen, magentaPen, amberMediumPen, cyanPen;
  // Text colours of the GDI texts.
  gfx::Argb gdiGreen = 0, gdiWhite = 0, gdiAmber = 0;
};

// A colour at brightness 0..32: each part x brightness / 32, truncated.
gfx::Argb EicasDimmed(int r, int g, int b, int32_t brightness);

EicasPaint MakeEicasPaint(int32_t brightness, double s);
