// wpNavFIX.txt: one fix per line in fixed columns.
#pragma once

#include <cstddef>

#include "common/fmc/nav_database_records.h"

// Only the first 69 characters of a line count.
inline constexpr size_t FIX_LINE_CHARS = 69;
// Characters of a line that holds every field (the end of its last column).
inline constexpr size_t FIX_RECORD_COLUMNS = 50;

// Fills the record's data fields from the line's columns; its links are kept.
void ParseNavFixLine(const char* line, size_t length, NavFixRecord* record);

// The record as a line of the file (no line end).
int FormatNavFixLine(const NavFixRecord& record, char* out, size_t size);
