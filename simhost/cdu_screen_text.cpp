#include "simhost/cdu_screen_text.h"

#include "common/systems/cdu_screen_buffer.h"
#include "common/systems/cdu_screen_geometry.h"
#include "host/gfx/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace sim {
namespace {

bool IsBoxPrompt(const CduCell& cell) {
  const auto first = static_cast<uint8_t>(cell.text[0]);
  return first >= CDU_BOXES_LATLON && first <= CDU_BOXES;
}

std::string StoredText(const CduCell& cell) { return std::string(cell.text, strnlen(cell.text, sizeof cell.text)); }

std::string CellGlyphs(const CduCell& cell) {
  std::string text = StoredText(cell);
  if (text.empty()) return text;
  const auto first = static_cast<uint8_t>(text[0]);
  const int count = cell.align > 0 && cell.align <= kCduTextColumns ? cell.align : 0;
  if (first == CDU_BOXES) return std::string(static_cast<size_t>(count), '#');
  if (first == CDU_BOXES_DECIMAL) return std::string(static_cast<size_t>(count), '#') + ".#";
  if (first == CDU_BOXES_LATLON) return "###\xB0##.# ####\xB0##.#";
  return text;
}

// Pixels of the painted screen per text column: 24 columns across.
constexpr double kColumnPx = static_cast<double>(CDU_SCREEN_WIDTH) / kCduTextColumns;

// Widths of texts as the picture measures them, in the painter's fonts.
class PictureFonts {
 public:
  PictureFonts() : canvas_(1, 1) {
    const CduFontHeightsPx heights = CduFontHeights(CDU_SCREEN_HEIGHT);
    large_ = Font(kCduLargeFace, heights.large);
    small_ = Font(kCduSmallFace, heights.small);
    larger_ = Font(kCduLargeFace, heights.larger);
  }
  const gfx::Font& Large() const { return large_; }
  const gfx::Font& Small() const { return small_; }
  // The font of a single-font cell's code.
  const gfx::Font& OfCode(int32_t code) const {
    return code == CDU_FONT_LARGE ? large_ : code == CDU_FONT_SMALL ? small_ : larger_;
  }
  double Width(std::string_view text, const gfx::Font& font) { return canvas_.MeasureText(text, font).width; }

 private:
  static gfx::Font Font(const char* face, float cellHeightPx) {
    gfx::Font font;
    font.family = face;
    font.size = cellHeightPx;
    font.gdiCellHeight = true;
    return font;
  }
  gfx::CairoCanvas canvas_;
  gfx::Font large_, small_, larger_;
};

// Where the painter anchors a text on the row, and which way it runs from there.
enum class Anchor { kLeft, kRight, kCentre };

struct Placement {
  double xPx;  // the anchor, in pixels from the left edge
  Anchor anchor;
};

int CellX(int column) { return column * CDU_SCREEN_WIDTH / 4; }
int QuarterCentre(int column) { return (column <= 1 ? column : column - 1) * CDU_SCREEN_WIDTH / 4 + CDU_SCREEN_WIDTH / 8; }

// The painter's anchor of a text cell: cell 0 from the left edge, cell 4 to the
// right edge, the quarter centres for the quarter-centre code (not in cell 2 nor
// on the scratchpad row, which is drawn 10 pixels in), else the cell's own
// alignment about its x position.
Placement PlacementOf(const CduCell& cell, int row, int column) {
  const bool quarter = cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2 && row != CDU_SCRATCHPAD_ROW;
  if (quarter) return {double(QuarterCentre(column)), Anchor::kCentre};
  const double x = CellX(column) + (row == CDU_SCRATCHPAD_ROW ? 10 : 0);
  if (column == 0) return {x, Anchor::kLeft};
  if (column == 4) return {x, Anchor::kRight};
  if (cell.align == CDU_ALIGN_QUARTER_CENTER) return {x, Anchor::kLeft};
  const int32_t h = cell.align & CDU_ALIGN_CENTER;
  return {x, h == CDU_ALIGN_CENTER ? Anchor::kCentre : h == CDU_ALIGN_RIGHT ? Anchor::kRight : Anchor::kLeft};
}

// Each character's left and right edge in the picture, pixels from the left edge.
struct Edges {
  std::vector<double> left, right;
};

void AddPart(PictureFonts& fonts, std::string_view text, const gfx::Font& font, double x, Edges& edges) {
  for (size_t i = 0; i < text.size(); ++i) {
    edges.left.push_back(x + fonts.Width(text.substr(0, i), font));
    edges.right.push_back(x + fonts.Width(text.substr(0, i + 1), font));
  }
}

// As the painter places a cell's characters: a single-font cell about its
// anchor, a two-font cell as its two measured parts side by side.
Edges PictureEdges(PictureFonts& fonts, const CduCell& cell, std::string_view text, int row, int column) {
  Edges edges;
  if (cell.font < CDU_FONT_SMALL_FIRST) {
    const gfx::Font& font = fonts.OfCode(cell.font);
    const Placement at = PlacementOf(cell, row, column);
    const double w = fonts.Width(text, font);
    const double x = at.anchor == Anchor::kLeft ? at.xPx : at.anchor == Anchor::kRight ? at.xPx - w : at.xPx - w / 2;
    AddPart(fonts, text, font, x, edges);
    return edges;
  }
  const bool smallFirst = cell.font < CDU_FONT_LARGE_FIRST;
  const int32_t n = smallFirst ? cell.font - CDU_FONT_SMALL_FIRST : cell.font - CDU_FONT_LARGE_FIRST;
  const size_t split = std::min(text.size(), static_cast<size_t>(std::max<int32_t>(n, 0)));
  const std::string_view first = text.substr(0, split), second = text.substr(split);
  const gfx::Font& firstFont = smallFirst ? fonts.Small() : fonts.Large();
  const gfx::Font& secondFont = smallFirst ? fonts.Large() : fonts.Small();
  const double w1 = std::trunc(fonts.Width(first, firstFont)), w2 = std::trunc(fonts.Width(second, secondFont));
  double x1 = CellX(column);
  if (cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2) x1 = QuarterCentre(column) - std::trunc((w1 + w2) / 2);
  else if (column == 0) x1 = 0;
  else if (column == 4) x1 = CDU_SCREEN_WIDTH - w2 - w1;
  AddPart(fonts, first, firstFont, x1, edges);
  AddPart(fonts, second, secondFont, x1 + w1, edges);
  return edges;
}

// One cell's text on the row: its first column and its characters, blanks at
// either end cut (they only hold the text away from its anchor).
struct TextRun {
  int start;
  std::string glyphs;
  int End() const { return start + static_cast<int>(glyphs.size()); }
};

// The anchor column of a cell, one column a character from there, the way the
// painter anchors it: cell 0 from the left edge, cell 4 to the right edge, the
// others by their alignment about their quarter of the width.
int FirstColumn(const CduCell& cell, int row, int column, int n) {
  const Placement at = PlacementOf(cell, row, column);
  const int x = static_cast<int>(std::lround(at.xPx / kColumnPx));
  return at.anchor == Anchor::kLeft ? x : at.anchor == Anchor::kRight ? x - n : x - n / 2;
}

// Box prompts stand only at the edges, one column a box, as many as the screen
// holds. A text keeps the characters the picture shows (each measured in its own
// font: those whose middle lies on the screen), each in its column from the
// cell's anchor; a text that would begin left of the screen starts at its edge.
std::optional<TextRun> RunOf(PictureFonts& fonts, const CduCell& cell, int row, int column) {
  const std::string glyphs = CellGlyphs(cell);
  if (glyphs.empty()) return std::nullopt;
  const int n = static_cast<int>(glyphs.size());
  int start = FirstColumn(cell, row, column, n);
  std::vector<bool> shown(glyphs.size(), true);
  if (IsBoxPrompt(cell)) {
    if (column != 0 && column != 4) return std::nullopt;
    start = column == 0 ? 0 : kCduTextColumns - n;
    for (int i = 0; i < n; ++i) shown[i] = start + i >= 0 && start + i < kCduTextColumns;
  } else {
    const Edges edges = PictureEdges(fonts, cell, glyphs, row, column);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const double middle = (edges.left[i] + edges.right[i]) / 2;
      shown[i] = middle >= 0 && middle <= CDU_SCREEN_WIDTH;
    }
  }
  const auto visible = [&](size_t i) { return shown[i] && glyphs[i] != ' '; };
  size_t first = 0, last = glyphs.size();
  while (first < last && !visible(first)) ++first;
  while (last > first && !visible(last - 1)) --last;
  if (first == last) return std::nullopt;
  std::string text;
  for (size_t i = first; i < last; ++i) {
    if (shown[i]) text += glyphs[i];
  }
  return TextRun{std::max(start + static_cast<int>(first), 0), text};
}

// Texts that would touch or overlap are set apart by one blank, each moved as
// little as it must: first to the right, then, for a row that ran past the right
// edge, back to the left while everything still fits. A row that cannot hold
// them all grows past 24 columns rather than hiding one.
void SetApart(std::vector<TextRun>& runs) {
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.start < b.start; });
  for (size_t i = 1; i < runs.size(); ++i) runs[i].start = std::max(runs[i].start, runs[i - 1].End() + 1);
  if (runs.empty() || runs.back().End() <= kCduTextColumns) return;
  std::vector<TextRun> packed = runs;
  int limit = kCduTextColumns;
  for (size_t i = packed.size(); i-- > 0;) {
    if (packed[i].End() > limit) packed[i].start = limit - static_cast<int>(packed[i].glyphs.size());
    limit = packed[i].start - 1;
  }
  if (packed.front().start >= 0) runs = packed;
}

}  // namespace

std::string CduCellText(const CduCell& cell) {
  if (!IsBoxPrompt(cell)) return StoredText(cell);
  const bool counted = cell.align > 0 && cell.align < CDU_CELL_TEXT_SIZE;
  return std::string(counted ? static_cast<size_t>(cell.align) : 0, '#');
}

std::string CduRowText(const CduScreenBuffer& screen, int row) {
  if (row < 0 || row >= CDU_ROWS) return {};
  std::string text;
  for (int c = 0; c < CDU_COLUMNS; ++c) {
    const std::string cell = CduCellText(screen.cells[row][c]);
    if (cell.empty()) continue;
    if (!text.empty()) text += " | ";
    text += cell;
  }
  return text;
}

std::string CduScreenRow(const CduScreenBuffer& screen, int row) {
  if (row < 0 || row >= CDU_ROWS) return {};
  PictureFonts fonts;
  std::vector<TextRun> runs;
  for (int c = 0; c < CDU_COLUMNS; ++c) {
    if (auto run = RunOf(fonts, screen.cells[row][c], row, c)) runs.push_back(*run);
  }
  SetApart(runs);
  std::string line(static_cast<size_t>(kCduTextColumns), ' ');
  for (const TextRun& run : runs) {
    if (run.End() > static_cast<int>(line.size())) line.resize(static_cast<size_t>(run.End()), ' ');
    line.replace(static_cast<size_t>(run.start), run.glyphs.size(), run.glyphs);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace sim
