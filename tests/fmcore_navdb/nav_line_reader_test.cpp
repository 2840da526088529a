/*
 * Writes given bytes to a temporary file, reads them back through NavLineReader and compares the
 * resulting lines. The table covers line ends, cut lines and odd characters with short inputs, and
 * the separate tests use inputs large enough to cross the reader's buffer. A line is limited to
 * maxChars characters, and what lies beyond them up to the line end is dropped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fmcore/nav/navdb/nav_line_reader.h"

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, size_t maxChars) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  NavLineReader reader(f, maxChars);
  std::vector<std::string> lines;
  const char* text;
  size_t length;
  while (reader.Next(&text, &length)) {
    // The text must be terminated at its reported length, even when the line holds a NUL of its
    // own further forward.
    EXPECT_EQ(text[length], '\0');
    // Builds the string from the length, not from the terminator; otherwise a line with an
    // embedded NUL would be compared only up to that NUL.
    lines.emplace_back(text, length);
  }
  // The reader still exists at this point, so its destruction must not use the file any more.
  std::fclose(f);
  return lines;
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  size_t maxChars;
  std::vector<std::string> lines;
};

class NavLineReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(NavLineReaderTest, ReadsWholeLines) {
  EXPECT_EQ(ReadAll(GetParam().bytes, GetParam().maxChars), GetParam().lines) << GetParam().what;
}

// Longer than the 93 and 69 characters kept in the cases that use it, so both of them cut it.
const std::string kLong(300, 'x');

// With 93 characters kept, the semicolon and the blank leave room for 91 of the 300 x's. In the
// case with the carriage return just past the kept part, 4 characters are kept and the return
// falls into the dropped rest. The NUL case passes its lengths explicitly, because a string made
// from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavLineReaderTest,
    ::testing::Values(
        ReaderCase{"LF", "ab\ncd\n", 10, {"ab", "cd"}},
        ReaderCase{"CRLF", "ab\r\ncd\r\n", 10, {"ab", "cd"}},
        ReaderCase{"last line without line end", "ab\ncd", 10, {"ab", "cd"}},
        ReaderCase{"last line ends in CR only", "ab\r\ncd\r", 10, {"ab", "cd"}},
        ReaderCase{"empty lines are lines", "\n\nab\n", 10, {"", "", "ab"}},
        ReaderCase{"empty file", "", 10, {}},
        ReaderCase{"long line cut, its rest dropped", "abcdefghij\nkl\n", 4, {"abcd", "kl"}},
        ReaderCase{"CR just past the kept part", "abcd\r\nef\r\n", 4, {"abcd", "ef"}},
        ReaderCase{"long comment stays one line", "; " + kLong + "\r\nnext\r\n", 93,
                   {"; " + kLong.substr(0, 91), "next"}},
        ReaderCase{"long last line without line end", "a\n" + kLong, 69, {"a", kLong.substr(0, 69)}},
        ReaderCase{"CR inside a line is kept", "a\rb\n", 10, {"a\rb"}},
        ReaderCase{"embedded NUL keeps the line length", std::string("a\0b\n", 4), 10,
                   {std::string("a\0b", 3)}}));

TEST(NavLineReaderBuffers, LinesAcrossTheReadBufferStayWhole) {
  // Many lines of 61 characters, so that some straddle the reader's buffer.
  std::string line(61, 'n');
  // Each line takes 63 bytes with its line end, 189,000 in all. As 63 is odd, the line ends keep
  // shifting against a buffer of even size and can be split by its edge.
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += line + "\r\n";
  std::vector<std::string> lines = ReadAll(bytes, 80);
  ASSERT_EQ(lines.size(), 3000u);
  for (const std::string& l : lines) ASSERT_EQ(l, line);
}

TEST(NavLineReaderBuffers, ALineLongerThanAReadBlockIsCutAndItsRestSkipped) {
  const std::string huge(3 << 20, 'h');  // longer than any block the reader reads
  // The huge line stands once before another line, where skipping its rest must stop at the line
  // end, and once at the end of the file, where no line end follows.
  EXPECT_EQ(ReadAll("a\n" + huge + "\r\nnext\n" + huge, 80),
            (std::vector<std::string>{"a", huge.substr(0, 80), "next", huge.substr(0, 80)}));
}

// A reader on a null file is valid and reports the end at the first call.
TEST(NavLineReaderBuffers, NullFileHasNoLines) {
  NavLineReader reader(nullptr, 10);
  const char* text;
  size_t length;
  EXPECT_FALSE(reader.Next(&text, &length));
}

}  // namespace
