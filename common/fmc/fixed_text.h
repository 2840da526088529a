// Fixed character fields of the records: every write is bounded by the field
// and leaves it terminated with the rest zeroed, so a record image never carries
// the tail of an older, longer text; every read stops at the field's end, since a
// stored field may fill its array without a terminator.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace fixedtext {

// The field's text, up to its first NUL or its end.
template <size_t N>
std::string_view View(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

// At most `limit` characters of `text` (never more than the field holds, less
// its terminator); the rest of the field is zeroed.
template <size_t N>
void Copy(char (&field)[N], std::string_view text, size_t limit = N - 1) {
  static_assert(N > 0);
  const size_t n = std::min({text.size(), limit, N - 1});
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

// At most `limit` characters of a C text that may lack its terminator within
// the limit (another record's field); the rest of the field is zeroed.
template <size_t N>
void Copy(char (&field)[N], const char* text, size_t limit) {
  Copy(field, std::string_view(text, strnlen(text, std::min(limit, N - 1))), limit);
}

// printf-style into the field, cut to what it holds; the rest is zeroed.
template <size_t N, typename... Args>
void Format(char (&field)[N], const char* format, Args... args) {
  char text[N + 64];
  std::snprintf(text, sizeof text, format, args...);
  Copy(field, std::string_view(text, strnlen(text, sizeof text)));
}

}  // namespace fixedtext
