// wpNavAPT.txt: one runway end per line in fixed columns.
#pragma once

#include <cstddef>

#include "common/fmc/airport_runway_record.h"

// Only the first 93 characters of a line count.
inline constexpr size_t AIRPORT_LINE_CHARS = 93;
// Characters of a line that holds every field (the end of its last column).
inline constexpr size_t AIRPORT_RECORD_COLUMNS = 74;

// Fills every field of the record from the line's columns (links zero). A
// designator whose third character is a blank loses it ("09 " -> "09").
void ParseAirportRunwayLine(const char* line, size_t length, AirportRunwayRecord* record);

// The record as a line of the file (no line end); the length written, cut to size - 1.
int FormatAirportRunwayLine(const AirportRunwayRecord& record, char* out, size_t size);
