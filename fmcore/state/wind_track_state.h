// Wind and track as the main tick last worked them out from the air data and the
// simulator's wind: read by the pages, the route tasks and guidance.
#pragma once

struct WindAndTrack {
  double trueAirspeed = 0;        // kt
  double currentWindSpeed = 0;    // kt
  double currentWindDirTrue = 0;  // degrees the wind comes from, 0..360
  double currentWindDirMag = 0;
  double groundSpeed = 0;    // kt
  double magneticTrack = 0;  // degrees 0..360

  bool operator==(const WindAndTrack&) const = default;
};
