// The CDU screen as the CDU gauge paints it: the surface's size and the cell
// heights of its three fonts, shared by the painter and by readers that lay the
// screen out as the picture shows it.
#pragma once

#include <cmath>

inline constexpr int CDU_SCREEN_WIDTH = 256;
inline constexpr int CDU_SCREEN_HEIGHT = 182;

// The painter's text units for a surface heightPx high: s, the small unit, and
// L, the large one.
inline double CduSmallUnitPx(int heightPx) { return heightPx / 16.333333333333332; }
inline double CduLargeUnitPx(int heightPx) { return CduSmallUnitPx(heightPx) * 1.3333333333333333; }

// Font cell heights in whole pixels (ascent + descent): large "Arial" L + 2,
// small "Lucida Console" s, larger "Arial" 1.2 L.
struct CduFontHeightsPx {
  float large, small, larger;
};
inline CduFontHeightsPx CduFontHeights(int heightPx) {
  const double s = CduSmallUnitPx(heightPx), L = CduLargeUnitPx(heightPx);
  return {static_cast<float>(std::trunc(L + 2)), static_cast<float>(std::trunc(s)),
          static_cast<float>(std::trunc(L * 1.2))};
}
inline constexpr const char* kCduLargeFace = "Arial";
inline constexpr const char* kCduSmallFace = "Lucida Console";
