// The one way pages write the CDU screen buffer: a cell at a time, in the colour
// of the page being built. Record texts are read up to their field's end, since
// a stored field may fill its array without a terminator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/fmc/fixed_text.h"
#include "common/systems/cdu_screen_buffer.h"
#include "fmcore/cdu/cdu_screen_cells.h"

struct PageWriter {
  CduScreenBuffer* screen;  // null writes nothing
  uint32_t colour;

  void Put(const char* text, int column, int row, int32_t font, int32_t align) const {
    SetCell(screen, text, column, row, colour, font, align);
  }

  // A record's text field in the large font, through a format with one %s.
  template <size_t N>
  void PutField(const char (&field)[N], int column, int row, int32_t align, const char* format = "%s") const {
    char value[N + 1] = {};
    fixedtext::View(field).copy(value, N);
    char text[N + 16];
    std::snprintf(text, sizeof text, format, value);
    Put(text, column, row, CDU_FONT_LARGE, align);
  }

  // An entry-box prompt: the painter draws `count` boxes of `kind` in the cell.
  void PutBoxes(CduBoxPrompt kind, int count, int column, int row) const {
    const char text[2] = {static_cast<char>(kind), 0};
    Put(text, column, row, CDU_FONT_LARGE, count);
  }
};
