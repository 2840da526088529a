#include "fmcore/nav/navdb/nav_line_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// One spare byte past the block terminates a last line that fills it.
constexpr size_t kBlockBytes = 1 << 16;
}

NavLineReader::NavLineReader(std::FILE* file, size_t maxChars)
    : file_(file),
      maxChars_(std::min(maxChars, kMaxLineChars)),
      buffer_(static_cast<char*>(std::malloc(kBlockBytes + 1))) {}

NavLineReader::~NavLineReader() { std::free(buffer_); }

bool NavLineReader::Fill() {
  if (atEnd_ || !file_ || !buffer_) {
    atEnd_ = true;
    return false;
  }
  if (pos_ > 0) {
    bufferStart_ += pos_;
    std::memmove(buffer_, buffer_ + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  const size_t n = std::fread(buffer_ + end_, 1, kBlockBytes - end_, file_);
  end_ += n;
  if (n == 0) atEnd_ = true;
  return n > 0;
}

void NavLineReader::SkipRestOfLine() {
  for (;;) {
    const void* lf = std::memchr(buffer_ + pos_, '\n', end_ - pos_);
    if (lf) {
      pos_ = static_cast<size_t>(static_cast<const char*>(lf) - buffer_) + 1;
      skipping_ = false;
      return;
    }
    pos_ = end_;
    if (!Fill()) return;
  }
}

bool NavLineReader::Next(const char** text, size_t* length) {
  if (!buffer_) return false;
  if (skipping_) SkipRestOfLine();
  size_t lineEnd;  // one past the line's last byte, before its LF
  for (size_t searched = pos_;;) {
    const void* lf = std::memchr(buffer_ + searched, '\n', end_ - searched);
    if (lf) {
      lineEnd = static_cast<size_t>(static_cast<const char*>(lf) - buffer_);
      break;
    }
    searched = end_ - pos_;  // after Fill the unread bytes start at 0
    if (end_ - pos_ == kBlockBytes) {
      // A line longer than a whole block: its start is the line, the rest is skipped.
      lineEnd = end_;
      skipping_ = true;
      break;
    }
    if (!Fill()) {
      if (pos_ == end_) return false;
      lineEnd = end_;
      break;
    }
  }
  char* line = buffer_ + pos_;
  size_t content = lineEnd - pos_;
  pos_ = skipping_ ? end_ : std::min(lineEnd + 1, end_);
  // One character more than kept, so that a CR right after the kept part is seen
  // and dropped rather than cut into the line.
  size_t kept = std::min(content, maxChars_ + 1);
  if (kept > 0 && line[kept - 1] == '\r') --kept;
  kept = std::min(kept, maxChars_);
  line[kept] = '\0';
  *text = line;
  *length = kept;
  return true;
}
