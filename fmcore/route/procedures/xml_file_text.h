// A procedure file's bytes as the XML parser reads them. The parser works on
// UTF-8; a file declared Latin-1 is widened to it first, and positions found
// in the widened text are taken back to the file's own bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Each byte from 0x80 up as its two UTF-8 bytes.
std::string Latin1ToUtf8(std::string_view latin1);

// The offset in `latin1` of the byte that starts at `utf8Offset` of its
// widened text (the size of `latin1` for the widened text's size).
size_t Latin1Offset(std::string_view latin1, size_t utf8Offset);
