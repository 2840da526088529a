/*
 * Builds the CDU green and writes or clears cells of the screen buffer, each write replacing a
 * whole cell.
 */
#include "fmcore/cdu/cdu_screen_cells.h"

#include <cstring>

uint32_t CduGreen(double brightness) {
  if (!(brightness > 0.0)) brightness = 0.0;  // NaN too
  if (brightness > 32.0) brightness = 32.0;
  // The fraction is cut: 16 gives 127.5, stored as 127, so the result is 0x7F00.
  const auto green = static_cast<uint32_t>(brightness * 255.0 * 0.03125);
  return green << 8;
}

void SetCell(CduScreenBuffer* screen, const char* text, int column, int row, uint32_t colour,
             int32_t font, int32_t align) {
  if (screen == nullptr || column < 0 || column >= CDU_COLUMNS || row < 0 || row >= CDU_ROWS) return;
  CduCell& cell = screen->cells[row][column];
  std::memset(cell.text, 0, sizeof cell.text);
  // Stops one byte short, so the zeroed last byte still ends a cut text.
  if (text != nullptr) std::memcpy(cell.text, text, strnlen(text, sizeof cell.text - 1));
  cell.colour = colour;
  cell.font = font;
  cell.align = align;
}

void ClearCduCells(CduScreenBuffer* screen) {
  if (screen != nullptr) std::memset(screen->cells, 0, CDU_CELLS_SIZE);
}
