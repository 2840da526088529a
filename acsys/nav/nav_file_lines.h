// The navigation data files as acsys reads them: whole lines of any length, the
// leading ";" comment lines skipped, and each column taken from a bounded copy of
// exactly its width.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace acsys {

// How a line end counts toward a line's length: airports.dat is read as raw
// bytes (CR LF counts 2), the navaid and fix files as text (a line end counts 1).
enum class LineEndCount { kRawBytes, kText };

struct NavLine {
  std::string text;  // without its line end; no CR
  size_t countedLength = 0;  // text plus the line end as the file's rule counts it
};

// Reads the next line; false at the end of the file.
bool ReadNavLine(FILE* file, LineEndCount rule, NavLine* line);

// The full path of a file of the navigation data folder under the simulator
// folder; false when the folder is unknown or the path would not fit in a
// Windows path (it is then treated as missing, never as another path).
bool NavDataFilePath(const char* fileName, std::string* path);

// Copies the column [offset, offset + width) of text into out (width + 1 bytes),
// NUL-padded; the part beyond the line's end is empty.
void CopyColumn(const std::string& text, size_t offset, size_t width, char* out);

// The decimal number at the start of a column (leading blanks skipped); 0 when
// the column holds none. The number never runs into the next column.
double ColumnNumber(const std::string& text, size_t offset, size_t width);

}  // namespace acsys
