// printf-style text for simhost's logs and check messages.
#pragma once

#include <string>

namespace sim {

// The text of a printf format and its arguments, cut at 511 characters.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sim
