#include "acsys/nav/nav_file_lines.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/win/windows.h"

namespace acsys {
namespace {

// Windows paths, the folder included, fit in 260 characters.
constexpr size_t kMaxPath = 260;
constexpr size_t kMaxColumn = 64;

}  // namespace

bool ReadNavLine(FILE* file, LineEndCount rule, NavLine* line) {
  line->text.clear();
  line->countedLength = 0;
  int c = std::fgetc(file);
  if (c == EOF) return false;
  size_t lineEnd = 0;
  for (; c != EOF; c = std::fgetc(file)) {
    if (c == '\n') {
      lineEnd += 1;
      break;
    }
    if (c == '\r') {
      // A CR belongs to the line end; one inside a line ends nothing but stays out.
      const int next = std::fgetc(file);
      if (next == '\n') {
        lineEnd += rule == LineEndCount::kRawBytes ? 2 : 1;
        break;
      }
      if (next != EOF) std::ungetc(next, file);
      continue;
    }
    line->text.push_back(static_cast<char>(c));
  }
  line->countedLength = line->text.size() + lineEnd;
  return true;
}

bool NavDataFilePath(const char* fileName, std::string* path) {
  char folder[kMaxPath + 1] = {};
  const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(kMaxPath), folder);
  if (n == 0 || n >= kMaxPath) return false;
  std::string full(folder, n);
  full += "\\Marovan Didededivod\\navdata\\";
  full += fileName;
  if (full.size() >= kMaxPath) return false;
  *path = std::move(full);
  return true;
}

void CopyColumn(const std::string& text, size_t offset, size_t width, char* out) {
  std::memset(out, 0, width + 1);
  if (offset >= text.size()) return;
  const size_t n = text.size() - offset < width ? text.size() - offset : width;
  std::memcpy(out, text.data() + offset, n);
}

double ColumnNumber(const std::string& text, size_t offset, size_t width) {
  char column[kMaxColumn + 1];
  if (width > kMaxColumn) width = kMaxColumn;
  CopyColumn(text, offset, width, column);
  const double value = std::strtod(column, nullptr);
  // "nan" or "inf" in a file is no position or frequency.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace acsys
