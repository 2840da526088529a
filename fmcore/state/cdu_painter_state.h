// What the CDU painter keeps between frames: the screen's size and units, the
// fonts, pens and brush it made (described as plain values; the painter turns
// them into drawing objects) and the brightness it draws at. Part of the module
// state, reset with it.
#pragma once

#include <cstdint>
#include <string>

// A font as CreateFont made it; the default is the surface's own.
struct CduFontStyle {
  std::string family = "Arial";
  float sizePx = 12.0f;        // cell height when gdiCellHeight, else em height
  bool gdiCellHeight = false;

  bool operator==(const CduFontStyle&) const = default;
};

// A cosmetic pen (width 0 = one device pixel); the default is a 1-unit black pen.
inline constexpr uint32_t CDU_BLACK_ARGB = 0xFF000000u;
struct CduPenStyle {
  uint32_t argb = CDU_BLACK_ARGB;
  float widthPx = 1.0f;
  bool dotted = false;

  bool operator==(const CduPenStyle&) const = default;
};

struct CduPainterState {
  int widthPx = 0, heightPx = 0;  // W, H of the screen element
  double smallUnitPx = 0.0;       // s = H / 16.333...
  double largeUnitPx = 0.0;       // L = s x 4/3
  bool fontsCreated = false;
  CduFontStyle largeFont, smallFont, largerFont;
  bool pensCreated = false;
  CduPenStyle solidPen, dottedPen;
  uint32_t blackBrushArgb = CDU_BLACK_ARGB;
  float cduBrightness = 5.0f;     // brightness the screen is drawn at, 0-32
  float cduPenBrightness = 5.0f;  // brightness the pens were made with
  int32_t cduFirstPaint = 1;      // the first powered draw paints whatever the flag
  int32_t cduGaugeInstalled = 0;  // 1 after the first draw since install
  bool screenBoundAtInstall = false;  // the buffer was reachable when the gauge was installed
  int32_t pensMade = 0;           // how often the pens were created (kept for tests)

  bool operator==(const CduPainterState&) const = default;
};
