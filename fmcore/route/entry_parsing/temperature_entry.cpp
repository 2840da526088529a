/*
 * Strips an F suffix and a minus sign, checks the digit count, then applies the limits of the
 * scale; *value is written only for a valid entry.
 */
#include "fmcore/route/entry_parsing/temperature_entry.h"

#include <string_view>

#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/entry_parsing/entry_text.h"

int ParseTemperatureEntry(const char* text, int* value, int altitudeFeet) {
  std::string_view s = EntryView(text);
  bool fahrenheit = !s.empty() && s.back() == 'F';
  if (fahrenheit) s.remove_suffix(1);
  bool negative = !s.empty() && s[0] == '-';
  std::string_view digits = negative ? s.substr(1) : s;
  if (!AllDigits(digits)) return TempEntryInvalid;
  // Celsius: two digits; Fahrenheit: two digits, or three without a sign.
  bool twoDigits = digits.size() == 2;
  bool threeDigits = digits.size() == 3 && !negative;
  // AllDigits passes an empty view, so a lone "F", a lone "-" or an empty text is refused by this
  // length test.
  if (!twoDigits && !(fahrenheit && threeDigits)) return TempEntryInvalid;
  int v = DigitsValue(digits, 3) * (negative ? -1 : 1);
  int kind = TempEntryInvalid;
  // With a standard temperature of 15 the highest Celsius entry is 52.
  if (fahrenheit) {
    if (v < 200 && v >= -146) kind = TempEntryFahrenheit;
  } else if (v <= IsaTemperature(altitudeFeet) + 37.0f) {
    kind = TempEntryCelsius;
  }
  if (kind != TempEntryInvalid && value) *value = v;
  return kind;
}
