#include "setupdesk/ui/screen_scaling.h"

#include <cmath>

namespace setupdesk::ui {

int TwipsToPixels(int twips, int dpi) {
  if (dpi <= 0) dpi = kStandardDpi;
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

QRect TwipsRect(int left, int top, int width, int height, int dpi) {
  return {TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi), TwipsToPixels(height, dpi)};
}

float DpiScaleFor(int dpi) {
  if (dpi <= 0) return 1.0f;
  return static_cast<float>(kStandardDpi) / static_cast<float>(dpi);
}

QRect ScaleRect(const QRect& r, float scale) {
  auto s = [scale](int v) { return static_cast<int>(std::lround(v * static_cast<double>(scale))); };
  return {s(r.left()), s(r.top()), s(r.width()), s(r.height())};
}

}  // namespace setupdesk::ui
