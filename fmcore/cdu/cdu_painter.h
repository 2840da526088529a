// Painting the CDU screen buffer: green text on black at the screen brightness,
// the entry-box prompts and the page's dotted separator line. The GDI objects
// (three fonts, a solid and a dotted pen, a black brush) live in the painter's
// state: fonts from install to kill, pens and brush renewed when the drawn
// brightness changes.
#pragma once

#include <cstdint>

#include "common/systems/cdu_screen_buffer.h"
#include "host/gfx/canvas.h"

struct CduPainterState {
  int width = 0, height = 0;  // W, H of the screen element
  double smallUnit = 0.0;     // s = H / 16.333...
  double largeUnit = 0.0;     // L = s x 4/3
  bool fontsCreated = false;
  gfx::Font largeFont, smallFont, largerFont;
  bool pensCreated = false;
  gfx::Pen solidPen, dottedPen;
  gfx::Brush blackBrush;
  float cduBrightness = 5.0f;     // brightness the screen is drawn at, 0-32
  float cduPenBrightness = 5.0f;  // brightness the pens were made with
  int32_t cduFirstPaint = 1;      // the first powered draw paints whatever the flag
  int32_t cduGaugeInstalled = 0;  // 1 after the first draw since install
  bool screenBoundAtInstall = false;  // the buffer was reachable when the gauge was installed
  int32_t pensMade = 0;           // how often the pens were created (kept for tests)
};

CduPainterState& CduPainter();
void ResetCduPainter();

// The colour page builders give their cells: green at the drawn brightness.
uint32_t CurrentCduColour();

void CreateCduFonts(int width, int height);
void DeleteCduFonts();
// 0 create; 1 delete, then create; 2 delete only.
void CreateCduPens(int mode);

// Black fill of the whole surface.
void ClearCduScreen(gfx::Canvas& canvas);
// One frame of the buffer as it stands, with the separator line of pageId.
void PaintCduScreen(gfx::Canvas& canvas, const CduScreenBuffer& screen, int32_t pageId);

// Box prompts: side 0 starts 4 pixels from the left edge, side 4 ends 4 pixels
// from the right edge; boxes are as wide as "O" in the large font.
void DrawBoxPrompt(gfx::Canvas& canvas, int side, int top, int height, int count);
void DrawDecimalBoxPrompt(gfx::Canvas& canvas, int side, int top, int height, int count);
void DrawLatLonBoxPrompt(gfx::Canvas& canvas, int side, int top, int height);
void DrawSeparatorLine(gfx::Canvas& canvas, int x, int y, int length);
