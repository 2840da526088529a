// wpNavAID.txt: one navaid per line in fixed columns.
#pragma once

#include <cstddef>

#include "common/fmc/nav_database_records.h"

// Only the first 80 characters of a line count.
inline constexpr size_t NAVAID_LINE_CHARS = 80;
// Characters of a line that holds every field (the end of its last column).
inline constexpr size_t NAVAID_RECORD_COLUMNS = 61;

// Fills the record's data fields from the line's columns; its links are kept.
void ParseNavaidLine(const char* line, size_t length, NavaidRecord* record);

// The record as a line of the file (no line end); frequencies of 1000 and more
// (NDB kHz) keep one decimal to stay in their six columns.
int FormatNavaidLine(const NavaidRecord& record, char* out, size_t size);
