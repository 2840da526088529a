// The navigation data files as acsys reads them: whole lines of any length, the
// leading ";" comment lines skipped, and each column taken from a bounded copy of
// exactly its width.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace acsys {

// How a line end counts toward a line's length: airports.dat is read as raw
// bytes (CR LF counts 2), the navaid and fix files as text (a line end counts 1).
enum class LineEndCount { kRawBytes, kText };

struct NavLine {
  std::string_view text;  // without its line end and without any CR
  size_t countedLength = 0;  // text plus the line end as the file's rule counts it
};

// Reads a file line by line from large reads. A line ends at LF; a CR before the
// LF belongs to the line end, a CR anywhere else is dropped; a last line without
// a line end is a line like any other.
class NavLineReader {
 public:
  // The reader does not close the file.
  NavLineReader(FILE* file, LineEndCount rule);

  // The next line, valid until the next call; false at the end of the file.
  bool Next(NavLine* line);
  // Reads the file again from its start.
  void Rewind();

 private:
  // Moves the unread bytes to the front (the buffer grows when they fill it)
  // and reads more after them; false when nothing more could be read.
  bool Fill();

  FILE* file_;
  LineEndCount rule_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  std::string withoutCr_;  // the text of a line that had a CR inside
};

// The full path of a file of the navigation data folder under the simulator
// folder; false when the folder is unknown or the path would not fit in a
// Windows path (it is then treated as missing, never as another path).
bool NavDataFilePath(const char* fileName, std::string* path);

// Copies the column [offset, offset + width) of text into out (width + 1 bytes),
// NUL-padded; the part beyond the line's end is empty.
void CopyColumn(std::string_view text, size_t offset, size_t width, char* out);

// The decimal number at the start of a column (leading blanks skipped); 0 when
// the column holds none. The number never runs into the next column.
double ColumnNumber(std::string_view text, size_t offset, size_t width);

}  // namespace acsys
