/*
 * Tests scratchpad texts for the form and range of codes, names, runways, speeds, winds and
 * decimals. The name checks differ only in the length and dash rule they pass to AlnumRun, and
 * both runway checks share one test of the two-digit number. The wind parsers also write out
 * values, which count only when the result is success.
 */
#include "fmcore/route/entry_parsing/entry_checks.h"

#include <string>

#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/radio_entry_checks.h"

namespace {

int AlnumRun(const char* text, size_t lo, size_t hi, bool dashAllowed) {
  std::string_view s = EntryView(text);
  if (s.size() < lo || s.size() > hi) return 0;
  for (char c : s)
    if (!IsEntryAlnum(c) && !(dashAllowed && c == '-')) return 0;
  return 1;
}

// Runway number 01-36 from two characters.
bool IsRunwayNumber(char a, char b) {
  if (!IsEntryDigit(b)) return false;
  // The first digit decides what may follow, so 00 and 37 fail while 01 and 36 pass.
  if (a == '0') return b != '0';
  if (a == '1' || a == '2') return true;
  return a == '3' && b <= '6';
}

bool IsSide(char c) { return c == 'C' || c == 'L' || c == 'R'; }

}  // namespace

int IsRunwayNumber(const char* text) {
  // The tests run in this order so that a one-character text stops at its terminator and text[2]
  // is never read past the end.
  if (text == nullptr || text[0] == '\0' || !IsRunwayNumber(text[0], text[1])) return 0;
  const char* rest = IsSide(text[2]) ? text + 3 : text + 2;
  return *rest == '\0' ? 1 : 0;
}

int IsIcaoCode(const char* text) { return AlnumRun(text, 4, 4, false); }
int IsIdentEntry(const char* text) { return AlnumRun(text, 1, 5, false); }
int IsFlightNumberText(const char* text) { return AlnumRun(text, 1, 10, false); }
int IsCoRouteName(const char* text) { return AlnumRun(text, 1, 10, true); }

int IsRunwayEntry(const char* text) {
  std::string_view s = EntryView(text);
  if (s.size() < 2 || s.size() > 5) return 0;
  if (s.substr(0, 2) == "RW") {
    // The length test must come first, since "RW1" has no fourth character to read.
    if (s.size() < 4 || !IsRunwayNumber(s[2], s[3])) return 0;
    return s.size() == 4 || IsSide(s[4]) ? 1 : 0;
  }
  if (!IsRunwayNumber(s[0], s[1])) return 0;
  return s.size() == 2 || IsSide(s[2]) ? 1 : 0;
}

int IsCasEntry(const char* text) {
  std::string_view s = EntryView(text);
  if (s.size() != 3) return 0;
  const int v = DigitsValue(s, 3);
  return v >= 100 && v <= 400 ? 1 : 0;
}

int IsSpeedEntry(const char* text) {
  if (IsCasEntry(text)) return 1;
  std::string_view s = EntryView(text);
  if (s.size() != 4 || s[0] != '.' || !AllDigits(s.substr(1))) return 0;
  // Thousandths compared as integers: .400 and .999 pass, .399 does not.
  const int thousandths = DigitsValue(s.substr(1), 3);
  return thousandths >= 400 && thousandths <= 999 ? 1 : 0;
}

int ParseWindSpeed(const char* text, int* speed) {
  std::string_view s = EntryView(text);
  // No digits reads as a speed of 0 (refused); anything but one to three digits is left alone.
  const int v = s.empty() ? 0 : DigitsValue(s, 3);
  if (v < 0) return 0;
  // Stored before the range test, so 300 reaches the caller although the result is 0.
  if (speed) *speed = v;
  return v >= 1 && v <= 250 ? 1 : 0;
}

bool ParseWindEntry(std::string_view text, int* direction, int* speed) {
  const size_t slash = text.find('/');
  // A slash in last place has no speed after it, so "270/" is refused.
  if (slash == std::string_view::npos || slash + 1 >= text.size()) return false;
  const std::string course(text.substr(0, slash));
  const std::string knots(text.substr(slash + 1));
  return ParseCourse(course.c_str(), direction) == 1 && ParseWindSpeed(knots.c_str(), speed) == 1;
}

bool IsDecimalEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s.empty() || s.size() > 5) return false;
  int points = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.') {
      // A point must have exactly one character after it: "12.5" and ".5" pass, "12." and "12.55"
      // do not.
      if (++points > 1 || i + 2 != s.size()) return false;
    } else if (!IsEntryDigit(s[i])) {
      return false;
    }
  }
  return true;
}
