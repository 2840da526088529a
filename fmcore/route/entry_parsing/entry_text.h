// Small helpers for reading scratchpad texts. An entry never has more than 24
// characters; anything longer (or unterminated within the bound) is not an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kEntryBound = 64;

// The text as a view of at most kEntryBound characters; empty for null.
std::string_view EntryView(const char* text);

inline bool IsEntryDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsEntryUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsEntryAlnum(char c) { return IsEntryDigit(c) || IsEntryUpper(c); }

bool AllDigits(std::string_view s);

// The most digits an entry's number may have: nine always fit an int32.
inline constexpr size_t kMaxEntryDigits = 9;
// The value of one to maxDigits digits (maxDigits at most kMaxEntryDigits); -1
// for any other text. The length is checked before a digit is added up, so no
// entry, however long, can overflow: every entry check reads its numbers here.
int32_t DigitsValue(std::string_view s, size_t maxDigits);
