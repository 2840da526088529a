// Layout units of the loading program's forms: twips as designed (15 to a pixel
// at 96 DPI) and the scale that keeps the pixel-exact layout at other DPI.
#pragma once

#include <QRect>

namespace setupdesk::ui {

inline constexpr int kStandardDpi = 96;
inline constexpr int kTwipsPerInch = 1440;

// Pixels for a length in twips at the given DPI.
int TwipsToPixels(int twips, int dpi = kStandardDpi);
QRect TwipsRect(int left, int top, int width, int height, int dpi = kStandardDpi);

// 96 / dpi; a DPI that could not be read (0 or less) counts as 96.
float DpiScaleFor(int dpi);
// A control's geometry multiplied by the scale, as whole pixels.
QRect ScaleRect(const QRect& r, float scale);

}  // namespace setupdesk::ui
