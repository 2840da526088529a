// What the 500 ms surveillance tick keeps between ticks.
#pragma once

#include <cstdint>

namespace acsys {

struct SurveillanceState {
  bool firstTick = true;
  int32_t tickNumber = 0;  // ticks past the gate modulo 6, for the scan every 3 s
  // The own position for the other ticks (degrees, east positive).
  float ownLat = 0.0f;
  float ownLon = 0.0f;
};

}  // namespace acsys
