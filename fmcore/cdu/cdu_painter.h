// Painting the CDU screen buffer: green text on black at the screen brightness,
// the entry-box prompts and the page's dotted separator line. The GDI objects
// (three fonts, a solid and a dotted pen, a black brush) live in the painter's
// state: fonts from install to kill, pens and brush renewed when the drawn
// brightness changes.
#pragma once

#include <cstdint>

#include "common/systems/cdu_screen_buffer.h"
#include "fmcore/state/cdu_painter_state.h"
#include "host/gfx/canvas.h"

// The drawing objects the painter's plain descriptions stand for.
gfx::Font CduFont(const CduFontStyle& style);
gfx::Pen CduPen(const CduPenStyle& style);

// The colour page builders give their cells: green at the drawn brightness.
uint32_t CurrentCduColour(const CduPainterState& p);

void CreateCduFonts(CduPainterState& p, int widthPx, int heightPx);
void DeleteCduFonts(CduPainterState& p);
// 0 create; 1 delete, then create; 2 delete only.
void CreateCduPens(CduPainterState& p, int mode);

// Black fill of the whole surface.
void ClearCduScreen(const CduPainterState& p, gfx::Canvas& canvas);
// One frame of the buffer as it stands, with the separator line of pageId.
void PaintCduScreen(const CduPainterState& p, gfx::Canvas& canvas, const CduScreenBuffer& screen, int32_t pageId);

// Box prompts: side 0 starts 4 pixels from the left edge, side 4 ends 4 pixels
// from the right edge; boxes are as wide as "O" in the large font.
void DrawBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height, int count);
void DrawDecimalBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height, int count);
void DrawLatLonBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height);
void DrawSeparatorLine(const CduPainterState& p, gfx::Canvas& canvas, int x, int y, int length);
