// Placement of single- or multi-line text, shared by the backends so that the
// recorded layout and the painted one agree.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "host/gfx/canvas.h"

namespace gfx {

struct LaidLine {
  std::string_view text;
  Point origin;  // left end of the baseline, user space
  Rect box;      // the line's cell: width of its advance, ascent + descent high
};

struct TextBlock {
  std::vector<LaidLine> lines;
  Rect box;  // union of the line boxes
};

struct FontMetrics {
  double ascent = 0, descent = 0;
  double LineHeight() const { return ascent + descent; }
};

std::vector<std::string_view> SplitLines(std::string_view text);

// at is the anchor (rect == nullptr) or ignored in favour of rect.
TextBlock LayoutText(std::string_view text, Point at, const Rect* rect, const TextOptions& opts,
                     const FontMetrics& metrics, const std::function<double(std::string_view)>& widthOf);
// The same into *block, whose line list is reused: a canvas that lays out
// hundreds of texts a frame then allocates nothing for them.
void LayoutText(std::string_view text, Point at, const Rect* rect, const TextOptions& opts,
                const FontMetrics& metrics, const std::function<double(std::string_view)>& widthOf, TextBlock* block);

}  // namespace gfx
