#include "fmcore/nav/navdb/nav_line_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kBufferBytes = 1 << 16;
}

NavLineReader::NavLineReader(std::FILE* file, size_t maxChars)
    : file_(file),
      maxChars_(std::min(maxChars, kMaxLineChars)),
      buffer_(static_cast<char*>(std::malloc(kBufferBytes))) {}

NavLineReader::~NavLineReader() { std::free(buffer_); }

bool NavLineReader::Refill() {
  pos_ = 0;
  end_ = (file_ && buffer_) ? std::fread(buffer_, 1, kBufferBytes, file_) : 0;
  return end_ > 0;
}

bool NavLineReader::Next(const char** text, size_t* length) {
  // One character more than kept, so that a CR right after the kept part is seen
  // and dropped rather than cut into the line.
  const size_t keep = maxChars_ + 1;
  size_t kept = 0;
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !Refill()) break;
    any = true;
    const char* start = buffer_ + pos_;
    size_t avail = end_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
    size_t take = lf ? static_cast<size_t>(lf - start) : avail;
    size_t room = keep - kept;
    size_t copy = std::min(take, room);
    std::memcpy(line_ + kept, start, copy);
    kept += copy;
    pos_ += take;
    if (lf) {
      ++pos_;  // the LF itself
      break;
    }
  }
  if (!any) return false;
  if (kept > 0 && line_[kept - 1] == '\r') --kept;
  kept = std::min(kept, maxChars_);
  line_[kept] = '\0';
  *text = line_;
  *length = kept;
  return true;
}
