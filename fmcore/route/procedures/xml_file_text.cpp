/*
 * Widens Latin-1 text to UTF-8 and takes widened offsets back by adding up the same byte widths.
 */
#include "fmcore/route/procedures/xml_file_text.h"

namespace {

size_t WidenedSize(unsigned char c) { return c < 0x80 ? 1 : 2; }

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() + latin1.size() / 8);
  for (const char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

size_t Latin1Offset(std::string_view latin1, size_t utf8Offset) {
  // An offset inside a two-byte character yields the byte after it.
  size_t widened = 0, at = 0;
  while (at < latin1.size() && widened < utf8Offset) widened += WidenedSize(static_cast<unsigned char>(latin1[at++]));
  return at;
}
