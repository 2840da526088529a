/*
 * Sorts altitude texts by length, FL prefix and A or B suffix, and converts them to feet.
 * ClassifyAltitudeForm judges the form and the smallest number, AltitudeEntryFeet builds on that,
 * and ClassifyAltitudeEntry adds the ceiling test.
 */
#include "fmcore/route/entry_parsing/altitude_entry.h"

#include <string_view>

#include "common/perf/operating_limits.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

bool IsAB(char c) { return c == 'A' || c == 'B'; }

AltitudeEntryKind Kind(std::string_view s) {
  bool fl = s.substr(0, 2) == "FL";
  switch (s.size()) {
    case 3:
      return AllDigits(s) ? AltEntryHundreds : AltEntryInvalid;
    case 4:
      // "FL35" also has four characters and fails here, so a flight level needs all three digits.
      if (!AllDigits(s.substr(0, 3))) return AltEntryInvalid;
      if (IsEntryDigit(s[3])) return AltEntryFeet4;
      return IsAB(s[3]) ? AltEntryHundredsAB : AltEntryInvalid;
    case 5:
      if (fl) return AllDigits(s.substr(2)) ? AltEntryFlightLevel : AltEntryInvalid;
      if (!AllDigits(s.substr(0, 4))) return AltEntryInvalid;
      if (IsEntryDigit(s[4])) return AltEntryFeet5;
      return IsAB(s[4]) ? AltEntryFeet4AB : AltEntryInvalid;
    case 6:
      if (fl) return AllDigits(s.substr(2, 3)) && IsAB(s[5]) ? AltEntryFlightLevelAB : AltEntryInvalid;
      return AllDigits(s.substr(0, 5)) && IsAB(s[5]) ? AltEntryFeet5AB : AltEntryInvalid;
    default:
      return AltEntryInvalid;
  }
}

// The digits without "FL" and without A/B.
std::string_view NumericPart(std::string_view s) {
  if (s.substr(0, 2) == "FL") s.remove_prefix(2);
  if (!s.empty() && IsAB(s.back())) s.remove_suffix(1);
  return s;
}

bool InHundreds(AltitudeEntryKind kind) {
  return kind == AltEntryHundreds || kind == AltEntryHundredsAB || kind == AltEntryFlightLevel ||
         kind == AltEntryFlightLevelAB;
}

}  // namespace

AltitudeEntryKind ClassifyAltitudeForm(const char* text) {
  const std::string_view s = EntryView(text);
  const AltitudeEntryKind kind = Kind(s);
  // The minimum applies to the typed number, not to feet: "010" passes and means 1000 ft, "009" is
  // refused, and "0010" passes as 10 ft.
  if (kind == AltEntryInvalid || DigitsValue(NumericPart(s), 5) < 10) return AltEntryInvalid;
  return kind;
}

int32_t AltitudeEntryFeet(const char* text) {
  const AltitudeEntryKind kind = ClassifyAltitudeForm(text);
  if (kind == AltEntryInvalid) return 0;
  const int32_t value = DigitsValue(NumericPart(EntryView(text)), 5);
  // "FL350A" is stripped to 350 and gives 35000, while "8000B" gives 8000.
  return InHundreds(kind) ? value * 100 : value;
}

// The ceiling itself is still accepted.
bool IsPastCeiling(int32_t feet) { return feet > kCeilingFt; }

AltitudeEntryKind ClassifyAltitudeEntry(const char* text) {
  const AltitudeEntryKind kind = ClassifyAltitudeForm(text);
  if (kind == AltEntryInvalid || IsPastCeiling(AltitudeEntryFeet(text))) return AltEntryInvalid;
  return kind;
}
