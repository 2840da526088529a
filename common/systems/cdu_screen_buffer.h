// Slot 22: the text image of the CDU screen, 14 rows of 5 cells. Owned by the
// systems module; fmcore's page builders fill it, its CDU gauge paints it and
// acsys sends it to a hardware CDU.
#pragma once

#include "common/systems/record_layout.h"
#include "host/win/windows.h"

constexpr int CDU_ROWS = 14;  // 0 title, odd rows labels, 2..12 data lines, 13 scratchpad
constexpr int CDU_COLUMNS = 5;
constexpr int CDU_CELL_TEXT_SIZE = 40;  // zero-terminated: at most 39 characters
constexpr int CDU_SCRATCHPAD_ROW = 13;

enum CduFontCode : int32_t {
  CDU_FONT_LARGE = 0,
  CDU_FONT_SMALL = 1,
  CDU_FONT_LARGER = 2,           // and any other value from 2 to 99
  CDU_FONT_SMALL_FIRST = 100,    // + n: the first n characters small, the rest large
  CDU_FONT_LARGE_FIRST = 1000,   // + n: the first n characters large, the rest small
};

enum CduAlignCode : int32_t {
  CDU_ALIGN_LEFT = 0,
  CDU_ALIGN_RIGHT = 2,
  CDU_ALIGN_CENTER = 6,
  CDU_ALIGN_QUARTER_CENTER = 5000,
};

// First character of a cell that draws entry boxes instead of text.
enum CduBoxPrompt : uint8_t {
  CDU_BOXES_LATLON = 0x7D,
  CDU_BOXES_DECIMAL = 0x7E,
  CDU_BOXES = 0x7F,
};

struct CduCell {
  char text[CDU_CELL_TEXT_SIZE];
  uint32_t colour;  // 0x00BBGGRR, green only
  int32_t font;     // CduFontCode
  int32_t align;    // CduAlignCode, or the number of boxes of a box prompt
};

AV_ASSERT_OFFSET(CduCell, text, 0);
AV_ASSERT_OFFSET(CduCell, colour, 40);
AV_ASSERT_OFFSET(CduCell, font, 44);
AV_ASSERT_OFFSET(CduCell, align, 48);
AV_ASSERT_SIZE(CduCell, 52);

struct CduScreenBuffer {
  CduCell cells[CDU_ROWS][CDU_COLUMNS];  // row r, cell c at r x 260 + c x 52
  int32_t* keyboardModeFlag;  // address of fmcore's keyboard-mode flag
  HWND activeWindow;          // window active when PC-keyboard entry was switched on
};

AV_ASSERT_OFFSET(CduScreenBuffer, cells, 0);
static_assert(sizeof(CduCell[CDU_COLUMNS]) == 260, "a CDU row is 260 bytes");
AV_ASSERT_OFFSET(CduScreenBuffer, keyboardModeFlag, 3640);
AV_ASSERT_OFFSET_32(CduScreenBuffer, activeWindow, 3644);
AV_ASSERT_SIZE_32(CduScreenBuffer, 3648);

// Bytes a page rebuild clears: every cell, not the two words after them.
constexpr size_t CDU_CELLS_SIZE = sizeof(CduCell) * CDU_ROWS * CDU_COLUMNS;
static_assert(CDU_CELLS_SIZE == 3640, "the cells take 3640 bytes");
