// Reads a text file line by line, whole lines only: a line ends at LF (a CR before
// it is dropped), only its first maxChars characters are kept and the rest of a
// long line is skipped, so it never turns into a line of its own. A last line
// without a line end is a line like any other. The file is read in large blocks
// and lines are cut in place in the block, not copied.
#pragma once

#include <cstddef>
#include <cstdio>

class NavLineReader {
 public:
  static constexpr size_t kMaxLineChars = 127;

  // maxChars is capped at kMaxLineChars. The reader does not close the file.
  NavLineReader(std::FILE* file, size_t maxChars);
  ~NavLineReader();
  NavLineReader(const NavLineReader&) = delete;
  NavLineReader& operator=(const NavLineReader&) = delete;

  // The next line, terminated, without its line end; false at the end of the file.
  // The text stays valid until the next call.
  bool Next(const char** text, size_t* length);

  // Bytes of the file read past so far: up to the end of the last line returned
  // (its line end included), or further into a long line's skipped rest.
  size_t Consumed() const { return bufferStart_ + pos_; }

 private:
  // Reads more after the bytes still unread (moved to the front); false at the end.
  bool Fill();
  // Drops bytes up to and including the next LF (the rest of a long line).
  void SkipRestOfLine();

  std::FILE* file_;
  size_t maxChars_;
  size_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  bool skipping_ = false;
  // Off the stack: the simulator's main thread has little to spare. Without it
  // the file reads as empty.
  char* buffer_;
};
