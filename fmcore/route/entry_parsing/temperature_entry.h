// Temperature entries (ALT/OAT, leg winds, takeoff temperatures).
#pragma once

enum TemperatureEntryKind {
  TempEntryInvalid = 0,
  TempEntryCelsius = 1,     // 15, -45: at most the standard atmosphere at the altitude + 37
  TempEntryFahrenheit = 2,  // 59F, 105F (below 200), -40F: no upper check
};

// The kind of the text; *value gets the number of a valid entry.
int ParseTemperatureEntry(const char* text, int* value, int altitudeFeet);
