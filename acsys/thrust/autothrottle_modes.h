// The autothrottle by the mode the systems module sets: hold, N1, speed, FL CH,
// VNAV by phase, idle retard, takeoff and go-around.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

// AutoflightRecord.autothrottleMode.
enum AutothrottleMode : int32_t {
  kAtThrottleHold = 2,
  kAtN1 = 3,
  kAtSpeed = 4,
  kAtFlightLevelChange = 5,
  kAtVnav = 6,
  kAtIdle = 7,
  kAtGoAround = 8,
  kAtNoLabel = 9,
};

// One tick of the autothrottle (nothing at all in mode 9).
void RunAutothrottle(const ThrustContext& c);

}  // namespace acsys
