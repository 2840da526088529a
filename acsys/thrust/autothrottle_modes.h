// The autothrottle by the mode the systems module sets: hold, N1, speed, FL CH,
// VNAV by phase, idle retard, takeoff and go-around.
#pragma once

#include "acsys/thrust/thrust_state.h"
#include "common/systems/autoflight_record.h"

namespace acsys {

// One tick of the autothrottle (nothing at all in mode 9).
void RunAutothrottle(const ThrustContext& c);

}  // namespace acsys
