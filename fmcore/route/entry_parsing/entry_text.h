// Small helpers for reading scratchpad texts. An entry never has more than 24
// characters; anything longer (or unterminated within the bound) is not an entry.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr size_t kEntryBound = 64;

// The text as a view of at most kEntryBound characters; empty for null.
std::string_view EntryView(const char* text);

inline bool IsEntryDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsEntryUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsEntryAlnum(char c) { return IsEntryDigit(c) || IsEntryUpper(c); }

bool AllDigits(std::string_view s);
// Value of a run of digits (the caller checks they are digits).
int DigitsValue(std::string_view s);
