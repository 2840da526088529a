// wpNavFIX.txt: one fix per line in fixed columns.
#pragma once

#include <cstddef>

#include "common/fmc/nav_database_records.h"

// Only the first 69 characters of a line count.
inline constexpr size_t FIX_LINE_CHARS = 69;

// Fills the record's data fields from the line's columns; its links are kept.
void ParseNavFixLine(const char* line, size_t length, NavFixRecord* record);

// The record as a line of the file (no line end).
int FormatNavFixLine(const NavFixRecord& record, char* out, size_t size);
