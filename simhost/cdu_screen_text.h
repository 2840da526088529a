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

// Row r laid out as the pilot reads it: 24 columns, cell 0 from the left edge,
// cell 4 ending at the right edge, cells 1-3 placed by their alignment about
// their quarter of the width, large and small text alike; boxes as '#', the
// degree sign as 0xB0. Texts that would touch or overlap are set one blank apart
// (the row grows past 24 columns when they cannot all fit). Trailing blanks are
// cut.
std::string CduScreenRow(const CduScreenBuffer& screen, int row);

}  // namespace sim
