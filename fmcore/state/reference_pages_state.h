// What the position, takeoff and approach reference pages keep between keys:
// the simulator values their entries read (taken once per tick, before the keys
// run), the origin warning of SET IRS POS, the ZFW of the last CG entry and the
// approach weight's one-shot timer.
#pragma once

#include <cstdint>

struct EntryTokens {
  double latitudeRaw = 0.0;   // token 71
  double longitudeRaw = 0.0;  // token 72
  double magneticHeadingDeg = 0.0;  // token 81
  double altitudeM = 0.0;           // token 73
  double outsideAirTempC = 0.0;     // token 341

  bool operator==(const EntryTokens&) const = default;
};

struct ReferencePagesState {
  EntryTokens tokens{};
  // IRS POS/ORIGIN DISAGREE was given for the entry now pending: the same entry
  // made again is taken.
  int32_t originWarningGiven = 0;
  float cgEntryZfw = 0.0f;  // ZFW at the last TAKEOFF REF 3L
  // The approach weight timer (0: none) and the request of a GR WT entry to
  // start it afresh, served by the main tick after the keys.
  uintptr_t approachWeightTimerId = 0;
  int32_t approachWeightRestart = 0;

  bool operator==(const ReferencePagesState&) const = default;
};
