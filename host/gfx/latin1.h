// The gauges' text is single-byte Latin-1; cairo wants UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace gfx {

// NUL bytes are left out (cairo would stop at them).
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace gfx
