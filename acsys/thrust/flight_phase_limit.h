// The N1 limit by flight phase that the EICAS shows beside the reference mode:
// takeoff on the ground and for 10 minutes after liftoff, go-around for 10
// minutes after a go-around in the air, maximum continuous otherwise.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

inline constexpr int32_t kPhaseLimitTicks = 10800;  // 10 minutes of the 18 Hz counter

double FlightPhaseN1Limit(ThrustState* s, int32_t autothrottleMode);

}  // namespace acsys
