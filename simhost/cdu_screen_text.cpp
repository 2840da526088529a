#include "simhost/cdu_screen_text.h"

#include "common/systems/cdu_screen_buffer.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

// One cell's text on the row: its first column and its characters, blanks at
// either end cut (they only hold the text away from its anchor).
struct TextRun {
  int start;
  std::string glyphs;
  int End() const { return start + static_cast<int>(glyphs.size()); }
};

// Where the painter anchors the cell: cell 0 at the left edge, cell 4 at the right
// edge, cells 1-3 by their alignment about their quarter of the width; cut to the
// screen as the picture cuts it.
std::optional<TextRun> RunOf(const CduCell& cell, int column) {
  const std::string glyphs = CellGlyphs(cell);
  if (glyphs.empty()) return std::nullopt;
  const int n = static_cast<int>(glyphs.size());
  const bool box = static_cast<uint8_t>(cell.text[0]) >= CDU_BOXES_LATLON;
  if ((column == 1 || column == 2 || column == 3) && box) return std::nullopt;  // boxes only at the edges
  int start;
  if (column == 0) start = 0;
  else if (column == 4) start = kCduTextColumns - n;
  else if (cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2) start = (column == 1 ? 9 : 15) - n / 2;
  else if (cell.align == CDU_ALIGN_RIGHT) start = 6 * column - n;
  else if (cell.align == CDU_ALIGN_CENTER) start = 6 * column - n / 2;
  else start = 6 * column;
  const int from = std::max(start, 0), to = std::min(start + n, kCduTextColumns);
  if (from >= to) return std::nullopt;
  std::string shown = glyphs.substr(static_cast<size_t>(from - start), static_cast<size_t>(to - from));
  const size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  shown = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
  return TextRun{from + static_cast<int>(first), shown};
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
  std::vector<TextRun> runs;
  for (int c = 0; c < CDU_COLUMNS; ++c) {
    if (auto run = RunOf(screen.cells[row][c], c)) runs.push_back(*run);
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
