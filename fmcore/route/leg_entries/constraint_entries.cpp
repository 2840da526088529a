/*
 * Checks, stores and prints the speed and altitude limits of a leg. An entry is cut at its first
 * slash into a speed and an altitude part, and the altitude part may be a single altitude or a
 * window. IsConstraintEntry has to accept a text before ApplyConstraintEntry gets it, because the
 * latter cuts it the same way without checking again. The upper half of constraintFlags goes with
 * the speed and the lower half with the altitude, so each part clears just its own half.
 */
#include "fmcore/route/leg_entries/constraint_entries.h"

#include <cstdio>
#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

bool HasSuffix(int32_t kind) {
  return kind == AltEntryFeet5AB || kind == AltEntryHundredsAB || kind == AltEntryFeet4AB ||
         kind == AltEntryFlightLevelAB;
}

// Feet as the leg stores them: hundreds and flight levels x 100, feet to tens.
int32_t AltitudeFeet(const std::string& text, int32_t kind) {
  // Without prefix and suffix FL250A becomes 250 and gives 25000; 4567 typed in feet gives 4560.
  std::string digits = text.compare(0, 2, "FL") == 0 ? text.substr(2) : text;
  if (!digits.empty() && (digits.back() == 'A' || digits.back() == 'B')) digits.pop_back();
  const int32_t value = DigitsValue(digits, 5);
  switch (kind) {
    case AltEntryHundreds:
    case AltEntryHundredsAB:
    case AltEntryFlightLevel:
    case AltEntryFlightLevelAB: return value * 100;
    default: return value / 10 * 10;
  }
}

bool IsAltitudeOrWindow(const std::string& text) {
  int32_t upper = 0, lower = 0;
  return ClassifyAltitudeEntry(text.c_str()) != AltEntryInvalid ||
         IsAltitudeWindowEntry(text.c_str(), &upper, &lower) != 0;
}

// Speed text: knots from 100 up, else a Mach number.
std::string SpeedText(float speed) {
  char text[16];
  // A speed of 0.84 prints as .840.
  if (speed >= 100.0f) std::snprintf(text, sizeof text, "%3.0f", speed);
  else std::snprintf(text, sizeof text, ".%3.0f", speed * 1000.0f);
  return text;
}

std::string AltitudeText(int32_t feet, int32_t ta, bool single) {
  char text[16];
  // With a transition altitude of 18000, 24000 prints as FL240 alone and as 240 inside a window,
  // while 900 prints as 0900.
  if (feet < ta) std::snprintf(text, sizeof text, "%04d", feet);
  else std::snprintf(text, sizeof text, single ? "FL%03d" : "%03d", feet / 100);
  return text;
}

}  // namespace

int32_t IsAltitudeWindowEntry(const char* entry, int32_t* upperKind, int32_t* lowerKind) {
  const std::string s(EntryView(entry));
  const size_t b = s.find('B');
  // The first B ends the upper half, so 240B180A is cut into 240B and 180A; a B right before the
  // last A would leave the lower half without digits.
  if (s.size() <= 7 || b == std::string::npos || s.back() != 'A' || b == s.size() - 2) return 0;
  const std::string upper = s.substr(0, b + 1), lower = s.substr(b + 1);
  const int32_t uk = ClassifyAltitudeEntry(upper.c_str()), lk = ClassifyAltitudeEntry(lower.c_str());
  // Past this point both kinds are written even if the altitudes turn out to be in the wrong
  // order, so they count only with a result of 1.
  if (!HasSuffix(uk) || !HasSuffix(lk)) return 0;
  *upperKind = uk;
  *lowerKind = lk;
  return AltitudeFeet(lower, lk) < AltitudeFeet(upper, uk) ? 1 : 0;
}

int32_t IsConstraintEntry(const char* entry) {
  const std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return IsAltitudeOrWindow(s) ? 1 : 0;
  if (!IsCasEntry(s.substr(0, slash).c_str())) return 0;
  const std::string rest = s.substr(slash + 1);
  return rest.empty() || IsAltitudeOrWindow(rest) ? 1 : 0;
}

void ApplyConstraintEntry(RouteLeg& leg, const char* entry) {
  // A leg without any values starts from NO_CONSTRAINT, so the half that is not typed keeps that
  // mark.
  if (leg.speed == 0.0f && leg.altitude == 0 && leg.altitudeAbove == 0) leg.constraintFlags = NO_CONSTRAINT;
  std::string s(EntryView(entry));
  const size_t slash = s.find('/');
  if (slash != std::string::npos) {
    leg.speed = static_cast<float>(DigitsValue(s.substr(0, slash), 3));
    leg.constraintFlags &= 0xFFFFu;
    s = s.substr(slash + 1);
    // A speed alone, such as 250/, leaves the altitude fields and their half of the flags as they
    // were.
    if (s.empty()) return;
  }
  int32_t upper = 0, lower = 0;
  if (IsAltitudeWindowEntry(s.c_str(), &upper, &lower)) {
    const size_t b = s.find('B');
    leg.altitude = AltitudeFeet(s.substr(0, b + 1), upper);
    leg.altitudeAbove = AltitudeFeet(s.substr(b + 1), lower);
    leg.altitudeKind = ALT_WINDOW;
  } else {
    const int32_t kind = ClassifyAltitudeEntry(s.c_str());
    leg.altitude = AltitudeFeet(s, kind);
    leg.altitudeKind = !HasSuffix(kind) ? ALT_AT : s.back() == 'A' ? ALT_ABOVE : ALT_BELOW;
  }
  leg.constraintFlags &= 0xFFFF0000u;
}

void FormatConstraintCopyDown(const RouteLeg& leg, int32_t ta, char* text, size_t size) {
  const bool hasSpeed = !SpeedIsPredicted(leg.constraintFlags) || leg.speed != 0.0f;
  const std::string speed = hasSpeed && leg.speed != 0.0f ? SpeedText(leg.speed) + "/" : "";
  std::string altitude;
  if (leg.altitudeKind == ALT_WINDOW && !AltitudeIsPredicted(leg.constraintFlags)) {
    altitude = AltitudeText(leg.altitude, ta, false) + "B" + AltitudeText(leg.altitudeAbove, ta, false) + "A";
  } else if (leg.altitude != 0) {
    const char* suffix = leg.altitudeKind == ALT_ABOVE ? "A" : leg.altitudeKind == ALT_AT ? "" : "B";
    altitude = AltitudeText(leg.altitude, ta, true) + suffix;
  }
  std::snprintf(text, size, "%.24s", (speed + altitude).c_str());
}
