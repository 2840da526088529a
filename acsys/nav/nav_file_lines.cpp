#include "acsys/nav/nav_file_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/text/plain_decimal.h"
#include "host/win/windows.h"

namespace acsys {
namespace {

// Windows paths, the folder included, fit in 260 characters.
constexpr size_t kMaxPath = 260;
constexpr size_t kMaxColumn = 64;
// Bytes of one read; a longer line makes the buffer grow.
constexpr size_t kReadBytes = size_t{1} << 16;

}  // namespace

NavLineReader::NavLineReader(FILE* file, LineEndCount rule) : file_(file), rule_(rule), buffer_(kReadBytes) {}

void NavLineReader::Rewind() {
  std::rewind(file_);
  pos_ = 0;
  end_ = 0;
}

bool NavLineReader::Fill() {
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one line fills it
  const size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += n;
  return n > 0;
}

bool NavLineReader::Next(NavLine* line) {
  size_t lineEnd;  // one past the line's last byte, before its LF
  bool terminated = true;
  for (size_t searched = pos_;;) {
    const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (lf) {
      lineEnd = static_cast<size_t>(static_cast<const char*>(lf) - buffer_.data());
      break;
    }
    searched = end_ - pos_;  // after Fill the unread bytes start at 0
    if (!Fill()) {
      if (pos_ == end_) return false;
      lineEnd = end_;
      terminated = false;
      break;
    }
  }
  const char* begin = buffer_.data() + pos_;
  size_t bytes = lineEnd - pos_;
  pos_ = terminated ? lineEnd + 1 : end_;
  // A CR before the LF is part of the line end; a CR before the end of the file is dropped.
  const bool endsWithCr = bytes > 0 && begin[bytes - 1] == '\r';
  if (endsWithCr) --bytes;
  size_t endCount = 0;
  if (terminated) endCount = rule_ == LineEndCount::kRawBytes && endsWithCr ? 2 : 1;
  if (std::memchr(begin, '\r', bytes) == nullptr) {
    line->text = std::string_view(begin, bytes);
  } else {
    withoutCr_.clear();
    for (size_t i = 0; i < bytes; ++i)
      if (begin[i] != '\r') withoutCr_.push_back(begin[i]);
    line->text = withoutCr_;
  }
  line->countedLength = line->text.size() + endCount;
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

void CopyColumn(std::string_view text, size_t offset, size_t width, char* out) {
  std::memset(out, 0, width + 1);
  if (offset >= text.size()) return;
  const size_t n = text.size() - offset < width ? text.size() - offset : width;
  std::memcpy(out, text.data() + offset, n);
}

double ColumnNumber(std::string_view text, size_t offset, size_t width) {
  if (width > kMaxColumn) width = kMaxColumn;
  if (offset < text.size()) {
    // The usual plain number, read in place; anything else goes to strtod below.
    const char* p = text.data() + offset;
    const char* end = p + std::min(width, text.size() - offset);
    while (p < end && *p == ' ') ++p;
    double value;
    if (ReadPlainDecimal(p, end, &value)) return value;
  }
  char column[kMaxColumn + 1];
  CopyColumn(text, offset, width, column);
  const double value = std::strtod(column, nullptr);
  // "nan" or "inf" in a file is no position or frequency.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace acsys
