// Speed and speed/altitude entries of the VNAV pages (and the ALTN speed): a
// CAS of three digits, a Mach as "." and one to three digits, the climb pair
// "300/.800", the descent pair ".800/300" and a speed with an altitude
// "250/10000".
#pragma once

#include <cstdint>

struct SpeedLimits {
  int32_t minCas;
  int32_t maxCas;
  double minMach;
  double maxMach;
};

enum SpeedEntryKind : int32_t {
  SpeedEntryInvalid = 0,
  SpeedEntryCas = 1,
  SpeedEntryMach = 2,
};

// Three digits within the CAS limits (inclusive), or "." and one to three
// digits within the Mach limits give or take 0.001.
SpeedEntryKind ClassifySpeedEntry(const char* text, const SpeedLimits& limits);
// "ccc/.mmm" (6 to 8 characters): CAS 200 to 359, Mach 0.4 up to below 0.86.
bool IsClimbSpeedPairEntry(const char* text);
// ".mmm/ccc" (6 to 8 characters): CAS 150 to 359, Mach 0.4 up to below 0.86.
bool IsDescentSpeedPairEntry(const char* text);
// "sss/altitude" (7 to 9 characters): a speed of 100 to 359 and any altitude
// form of ClassifyAltitudeEntry.
bool IsSpeedAltitudeEntry(const char* text);
// The parts of a checked speed/altitude entry.
int32_t SpeedAltitudeSpeed(const char* text);
int32_t SpeedAltitudeFeet(const char* text);
