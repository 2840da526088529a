/*
 * Turns raw C strings into bounded views and reads digit-only numbers from them, refusing bad text
 * with a negative value.
 */
#include "fmcore/route/entry_parsing/entry_text.h"

#include <cstring>

std::string_view EntryView(const char* text) {
  if (!text) return {};
  return std::string_view(text, strnlen(text, kEntryBound));
}

bool AllDigits(std::string_view s) {
  // An empty view passes, so callers must test the length themselves.
  for (char c : s)
    if (!IsEntryDigit(c)) return false;
  return true;
}

int32_t DigitsValue(std::string_view s, size_t maxDigits) {
  if (maxDigits > kMaxEntryDigits) maxDigits = kMaxEntryDigits;
  if (s.empty() || s.size() > maxDigits || !AllDigits(s)) return -1;
  int32_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}
