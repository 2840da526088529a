/*
 * Copies ASCII bytes unchanged and widens bytes from 0x80 up into two UTF-8 bytes, so 0xE9 becomes
 * 0xC3 0xA9.
 */
#include "host/gfx/latin1.h"

namespace gfx {

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() + 8);
  for (char ch : latin1) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0) continue;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

}  // namespace gfx
