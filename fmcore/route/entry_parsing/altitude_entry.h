// Altitude entries: hundreds of feet, feet, flight levels, with an optional A
// (at or above) or B (at or below). What the number means is up to the caller.
#pragma once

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

// The kind of the text; a numeric part below 10 is invalid.
AltitudeEntryKind ClassifyAltitudeEntry(const char* text);
