/*
 * Judges the text of a takeoff entry by its length and characters first and by its value second,
 * so no number is added up before it is known to be one to four digits. The texts are read through
 * a view bounded to the scratchpad's length. The slope/condition and runway/shift forms are split
 * at the slash and handed to the simpler checks, as string copies because those take terminated
 * text. A refused form gives 0 or false, and the parsers' pointer outputs may be null.
 */
#include "fmcore/perf/takeoff_entry_checks.h"

#include <cstring>
#include <string>
#include <string_view>

#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

constexpr size_t kScratchpadChars = 24;

// A null text becomes an empty view, which every check below refuses. The bound stops the scan at
// 24 characters when no terminator comes earlier.
std::string_view Text(const char* text) {
  return text ? std::string_view(text, strnlen(text, kScratchpadChars)) : std::string_view{};
}

// Every number read here is one to four digits: nothing longer is an entry of
// these pages, and the length is checked before the digits are added up.
constexpr size_t kMaxDigits = 4;

bool Digits(std::string_view s) { return !s.empty() && s.size() <= kMaxDigits && AllDigits(s); }

int Value(std::string_view digits) { return DigitsValue(digits, kMaxDigits); }

// d or d.d, as tenths.
bool SlopeTenths(std::string_view s, int* tenths) {
  // "2" gives 20 and "1.5" gives 15. Integer tenths keep the caller's limit test free of rounding.
  if (s.size() == 1 && Digits(s)) {
    *tenths = Value(s) * 10;
    return true;
  }
  if (s.size() == 3 && Digits(s.substr(0, 1)) && s[1] == '.' && Digits(s.substr(2))) {
    *tenths = Value(s.substr(0, 1)) * 10 + Value(s.substr(2));
    return true;
  }
  return false;
}

}  // namespace

bool IsVSpeedEntry(const char* text) {
  const std::string_view s = Text(text);
  if ((s.size() != 2 && s.size() != 3) || !Digits(s)) return false;
  const int v = Value(s);
  return v >= 90 && v <= 300;
}

bool IsCgEntry(const char* text) {
  const std::string_view s = Text(text);
  if ((s.size() != 1 && s.size() != 2) || !Digits(s)) return false;
  const int v = Value(s);
  return v >= 7 && v <= 37;
}

int ClassifySelectedTempEntry(const char* text) {
  const std::string_view s = Text(text);
  if (s.empty()) return 0;
  // Without a letter the number is Celsius and has at most two digits, so "100" is refused.
  if (Digits(s)) return s.size() <= 2 ? 1 : 0;
  const std::string_view number = s.substr(0, s.size() - 1);
  if (!Digits(number)) return 0;
  if (s.back() == 'C') return number.size() <= 2 ? 1 : 0;
  // One or two digits pass whatever their value; three pass only up to 210, so "210F" gives 2 and
  // "211F" gives 0.
  if (s.back() == 'F') return number.size() <= 2 || (number.size() == 3 && Value(number) <= 210) ? 2 : 0;
  return 0;
}

bool IsAccelHeightEntry(const char* text) {
  const std::string_view s = Text(text);
  if ((s.size() != 3 && s.size() != 4) || !Digits(s)) return false;
  const int v = Value(s);
  return v >= 400 && v <= 9999;
}

bool ParseWindEntry(const char* text, int* direction, int* speed) {
  const std::string_view s = Text(text);
  if (s.size() != 6 || s[3] != '/' || !Digits(s.substr(0, 3)) || !Digits(s.substr(4))) return false;
  const int d = Value(s.substr(0, 3)), v = Value(s.substr(4));
  // North is written 360, since 000 is refused. The outputs are set only after this last test.
  if (d < 1 || d > 360) return false;
  if (direction) *direction = d;
  if (speed) *speed = v;
  return true;
}

int ParseRefOatEntry(const char* text, int* value) {
  std::string_view s = Text(text);
  // The sign goes first, then the F: "-12F" leaves "12", which comes back as kind 2 with the value
  // -12.
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  const bool fahrenheit = !s.empty() && s.back() == 'F';
  if (fahrenheit) s.remove_suffix(1);
  // Two digits, or three for a positive Fahrenheit: the length before the value.
  if (s.size() != 2 && !(fahrenheit && !negative && s.size() == 3)) return 0;
  if (!Digits(s)) return 0;
  int v = Value(s);
  if (negative) v = -v;
  int kind = 0;
  if (!fahrenheit) {
    // "-54" is the lowest Celsius entry; "-55" leaves kind at 0 and *value untouched.
    if (s.size() == 2 && v >= -54) kind = 1;
  } else if (negative) {
    if (s.size() == 2 && v >= -65) kind = 2;
  } else if (s.size() == 2 || (s.size() == 3 && v < 200)) {
    kind = 2;
  }
  if (kind != 0 && value) *value = v;
  return kind;
}

int ParseSlopeEntry(const char* text, float* value) {
  std::string_view s = Text(text);
  // A slope without a letter counts as up. The direction is in the return value alone, so *value
  // is never negative here.
  int kind = 1;
  if (!s.empty() && (s[0] == 'U' || s[0] == 'D')) {
    kind = s[0] == 'U' ? 1 : 2;
    s.remove_prefix(1);
  }
  int tenths = 0;
  // "2.0" gives 20 tenths and passes, "2.1" gives 21 and is refused.
  if (!SlopeTenths(s, &tenths) || tenths > 20) return 0;
  if (value) *value = static_cast<float>(tenths) / 10.0f;
  return kind;
}

int ParseRunwayCondition(const char* text) {
  const std::string_view s = Text(text);
  if (s == "D" || s == "DRY") return 1;
  if (s == "W" || s == "WET") return 2;
  return 0;
}

int ParseSlopeConditionEntry(const char* text, float* slope, int* wet) {
  const std::string_view s = Text(text);
  const size_t slash = s.find('/');
  float value = 0.0f;
  int direction = 0;
  if (slash == std::string_view::npos) {
    direction = ParseSlopeEntry(std::string(s).c_str(), &value);
    if (direction == 0) return 0;
    if (slope) *slope = direction == 2 ? -value : value;
    return 1;
  }
  // The condition is judged before the slope, so "U1.5/X" is refused before *slope is written.
  const int condition = ParseRunwayCondition(std::string(s.substr(slash + 1)).c_str());
  if (condition == 0) return 0;
  if (slash != 0) {
    direction = ParseSlopeEntry(std::string(s.substr(0, slash)).c_str(), &value);
    if (direction == 0) return 0;
    if (slope) *slope = direction == 2 ? -value : value;
  }
  if (wet) *wet = condition == 2 ? 1 : 0;
  // The results add up as bits, 1 for the slope and 2 for the condition. With "/W" *slope keeps
  // what the caller had in it.
  return slash == 0 ? 2 : 3;
}

bool IsPositionShiftEntry(const char* text) {
  std::string_view s = Text(text);
  if (s.size() > 5) return false;
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  // Tested again after the sign is gone, so that a lone "-" and five digits without a sign are
  // both refused.
  if (s.size() < 1 || s.size() > 4 || !Digits(s)) return false;
  return Value(s) <= 9900;
}

int ParseRunwayPositionEntry(const char* text, char (&runway)[4], int* shift) {
  const std::string_view s = Text(text);
  const size_t slash = s.find('/');
  // Without a slash the position is npos and substr takes the whole text as the runway.
  const std::string_view runwayPart = s.substr(0, slash);
  // Zeroing all four characters leaves a terminator behind the three at most copied below. The
  // runway may already be filled when a bad shift makes the result 0.
  std::memset(runway, 0, sizeof runway);
  if (!runwayPart.empty()) {
    if (runwayPart.size() > 3 || !IsRunwayNumber(std::string(runwayPart).c_str())) return 0;
    std::memcpy(runway, runwayPart.data(), runwayPart.size());
  }
  if (slash == std::string_view::npos) return runwayPart.empty() ? 0 : 1;
  const std::string shiftText(s.substr(slash + 1));
  if (!IsPositionShiftEntry(shiftText.c_str())) return 0;
  int v = shiftText[0] == '-' ? -Value(std::string_view(shiftText).substr(1)) : Value(shiftText);
  if (shift) *shift = v;
  return runwayPart.empty() ? 2 : 3;
}
