/*
 * Breaks text at its newlines and places the lines against a point or a rectangle. The alignment
 * first fixes one x anchor and the block's top; a single pass then measures each line, sets its
 * cell and baseline, and widens the block's box. The lines are views into the caller's text, which
 * must outlive them.
 */
#include "host/gfx/text_layout.h"

#include <algorithm>

namespace gfx {

// A newline always starts another line, so "a\n" gives "a" and an empty line, and empty text gives
// one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

TextBlock LayoutText(std::string_view text, Point at, const Rect* rect, const TextOptions& opts,
                     const FontMetrics& metrics, const std::function<double(std::string_view)>& widthOf) {
  TextBlock block;
  LayoutText(text, at, rect, opts, metrics, widthOf, &block);
  return block;
}

void LayoutText(std::string_view text, Point at, const Rect* rect, const TextOptions& opts,
                const FontMetrics& metrics, const std::function<double(std::string_view)>& widthOf, TextBlock* block) {
  block->lines.clear();
  const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const double lineH = metrics.LineHeight();
  const double blockH = lineH * static_cast<double>(lineCount);

  double ax = at.x;
  double top = at.y;
  if (rect != nullptr) {
    ax = opts.h == HAlign::kLeft ? rect->x : opts.h == HAlign::kRight ? rect->Right() : rect->Center().x;
    switch (opts.v) {
      case VAnchor::kTop: top = rect->y; break;
      case VAnchor::kCenter: top = rect->Center().y - blockH / 2; break;
      case VAnchor::kBaseline:
      case VAnchor::kBottom: top = rect->Bottom() - blockH; break;
    }
  } else {
    switch (opts.v) {
      case VAnchor::kTop: break;
      case VAnchor::kCenter: top = at.y - blockH / 2; break;
      // With an ascent of 10 and at.y of 100 the top is 90, which puts the first line's baseline
      // back on 100.
      case VAnchor::kBaseline: top = at.y - metrics.ascent; break;
      case VAnchor::kBottom: top = at.y - blockH; break;
    }
  }

  double minX = 0, maxX = 0;
  size_t start = 0;
  for (size_t i = 0; i < lineCount; ++i) {
    const size_t nl = text.find('\n', start);
    const std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // After the last line nl is npos and this wraps to 0, but lineCount ends the loop before start
    // is read again.
    start = nl + 1;
    const double w = widthOf(line);
    const double x = opts.h == HAlign::kLeft ? ax : opts.h == HAlign::kRight ? ax - w : ax - w / 2;
    const double y = top + lineH * static_cast<double>(i);
    block->lines.push_back({line, {x, y + metrics.ascent}, {x, y, w, lineH}});
    // The first line sets both edges, so the initial zeros never stretch the box.
    minX = i == 0 ? x : std::min(minX, x);
    maxX = i == 0 ? x + w : std::max(maxX, x + w);
  }
  block->box = {minX, top, maxX - minX, blockH};
}

}  // namespace gfx
