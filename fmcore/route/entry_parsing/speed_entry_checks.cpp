/*
 * Recognises speed texts by length and separator position before converting digits. Single speeds
 * are held to limits the caller supplies, while the climb and descent pairs share one range check
 * with their halves swapped and a different lowest CAS. Speed/altitude texts pass their tail to
 * the altitude parser. IsSpeedAltitudeEntry must accept a text before SpeedAltitudeSpeed and
 * SpeedAltitudeFeet take it apart.
 */
#include "fmcore/route/entry_parsing/speed_entry_checks.h"

#include <string>
#include <string_view>

#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

constexpr double kMachSlack = 0.001;

// "." followed by one to three digits.
bool IsMachText(std::string_view s) {
  return s.size() >= 2 && s.size() <= 4 && s[0] == '.' && AllDigits(s.substr(1));
}

// The view's length counts the point, so it gives the scale: ".8" is 8/10, ".84" is 84/100 and
// ".840" is 840/1000.
double MachValue(std::string_view s) { return DigitsValue(s.substr(1), 3) / (s.size() == 2 ? 10.0 : s.size() == 3 ? 100.0 : 1000.0); }

bool IsCasText(std::string_view s) { return s.size() == 3 && AllDigits(s); }

bool PairInRange(std::string_view cas, std::string_view mach, int32_t minCas) {
  if (!IsCasText(cas) || !IsMachText(mach)) return false;
  const int32_t c = DigitsValue(cas, 3);
  const double m = MachValue(mach);
  return c >= minCas && c <= 359 && m >= 0.4 && m < 0.86;
}

}  // namespace

SpeedEntryKind ClassifySpeedEntry(const char* text, const SpeedLimits& limits) {
  const std::string_view s = EntryView(text);
  if (IsCasText(s)) {
    const int32_t cas = DigitsValue(s, 3);
    return cas >= limits.minCas && cas <= limits.maxCas ? SpeedEntryCas : SpeedEntryInvalid;
  }
  if (IsMachText(s)) {
    const double mach = MachValue(s);
    return mach >= limits.minMach - kMachSlack && mach <= limits.maxMach + kMachSlack ? SpeedEntryMach
                                                                                       : SpeedEntryInvalid;
  }
  return SpeedEntryInvalid;
}

bool IsClimbSpeedPairEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s.size() < 6 || s.size() > 8 || s[3] != '/' || s[4] != '.') return false;
  return PairInRange(s.substr(0, 3), s.substr(4), 200);
}

bool IsDescentSpeedPairEntry(const char* text) {
  const std::string_view s = EntryView(text);
  // The Mach part varies from two to four characters, so the slash is found from the end: in
  // ".80/300" it is at index 3.
  if (s.size() < 6 || s.size() > 8 || s[0] != '.' || s[s.size() - 4] != '/') return false;
  return PairInRange(s.substr(s.size() - 3), s.substr(0, s.size() - 4), 150);
}

bool IsSpeedAltitudeEntry(const char* text) {
  const std::string_view s = EntryView(text);
  if (s.size() < 7 || s.size() > 9 || s[3] != '/' || !IsCasText(s.substr(0, 3))) return false;
  const int32_t speed = DigitsValue(s.substr(0, 3), 3);
  if (speed < 100 || speed > 359) return false;
  const std::string altitude(s.substr(4));
  return ClassifyAltitudeEntry(altitude.c_str()) != AltEntryInvalid;
}

int32_t SpeedAltitudeSpeed(const char* text) { return DigitsValue(EntryView(text).substr(0, 3), 3); }

int32_t SpeedAltitudeFeet(const char* text) {
  // substr throws std::out_of_range when the text has fewer than four characters, so the form must
  // have been checked first.
  const std::string altitude(EntryView(text).substr(4));
  return AltitudeEntryFeet(altitude.c_str());
}
