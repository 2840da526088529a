// Altitude entries: hundreds of feet, feet, flight levels, with an optional A
// (at or above) or B (at or below). What the number means is up to the caller.
#pragma once

#include <cstdint>

enum AltitudeEntryKind {
  AltEntryInvalid = 0,
  AltEntryHundreds = 1,       // 350
  AltEntryFeet5 = 2,          // 12000
  AltEntryFeet5AB = 3,        // 12000A
  AltEntryHundredsAB = 4,     // 350B
  AltEntryFeet4 = 5,          // 8000
  AltEntryFeet4AB = 6,        // 8000A
  AltEntryFlightLevel = 7,    // FL350
  AltEntryFlightLevelAB = 8,  // FL350A
};

// The kind of the text; a numeric part below 10, or an altitude past the
// aircraft's ceiling, is invalid.
AltitudeEntryKind ClassifyAltitudeEntry(const char* text);
// The kind of the text by its form alone, whatever altitude it names.
AltitudeEntryKind ClassifyAltitudeForm(const char* text);
// The feet a text of any form names: three-digit forms are hundreds, four and
// five digits are feet; 0 when it is no altitude.
int32_t AltitudeEntryFeet(const char* text);
// Whether an altitude (ft) lies past the aircraft's ceiling: the one test every
// altitude the crew enters goes through.
bool IsPastCeiling(int32_t feet);
