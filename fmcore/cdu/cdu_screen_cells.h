// Writing the CDU screen buffer: one cell at a time with all four fields, as the
// page builders and the page rebuild do.
#pragma once

#include <cstdint>

#include "common/systems/cdu_screen_buffer.h"

// The CDU green at a brightness of 0-32 (values outside are held to that range,
// so the green byte never spills into blue): 0x00BBGGRR with G = b x 255 / 32.
uint32_t CduGreen(double brightness);

// Copies at most 39 characters of text (null = empty) into the cell, zero-fills
// the rest and stores colour, font and align. A null screen or a row or column
// outside the screen writes nothing.
void SetCell(CduScreenBuffer* screen, const char* text, int column, int row, uint32_t colour,
             int32_t font, int32_t align);

// Zeroes every cell; the keyboard-mode pointer and the window handle stay.
void ClearCduCells(CduScreenBuffer* screen);
