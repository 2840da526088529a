// The CDU screen as text, read from the cells the FMC writes: the row as the
// pilot reads it, and the row cell by cell for checks that name each text.
#pragma once

#include <string>

struct CduCell;
struct CduScreenBuffer;

namespace sim {

// Columns of a screen row as the pilot reads it.
constexpr int kCduTextColumns = 24;

// A cell's text, box prompts as one '#' per box (none when the count is not a
// number of boxes a cell can hold).
std::string CduCellText(const CduCell& cell);

// Row r cell by cell: its non-empty cells (as CduCellText) joined by " | ".
std::string CduRowText(const CduScreenBuffer& screen, int row);

// Row r laid out as the pilot reads it, one column a character on a screen of
// 24: each cell from where the CDU painter anchors it (cell 0 from the left
// edge, cell 4 to the right edge, the quarter centres for the quarter-centre
// code, cells 1-3 else by their alignment about their x position, the
// scratchpad row 10 pixels in); boxes as '#', at the edges only; the degree sign
// as 0xB0. A text keeps the characters the picture shows, measured as the
// picture measures them in the cell's own fonts (the small font's are narrower
// than a column, so its texts reach further whole), and starts no further left
// than the left edge. Texts that would touch or overlap are set one blank apart
// (the row grows past 24 columns when they cannot all fit). Trailing blanks are
// cut.
std::string CduScreenRow(const CduScreenBuffer& screen, int row);

}  // namespace sim
