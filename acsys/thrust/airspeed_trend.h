// The airspeed trend the EADI draws: the change of the calibrated airspeed over
// the last ten thrust ticks, in kt/s.
#pragma once

#include <cstdint>

#include "acsys/thrust/thrust_state.h"

namespace acsys {

// Takes one sample; from the eleventh sample on returns true and sets
// *speedTrend to ten times the trend (truncated). A tick span of 0 (a paused
// tick counter) leaves the trend as it was and returns false.
bool SampleAirspeedTrend(AirspeedTrend* t, double airspeed, int32_t tickNow, int32_t* speedTrend);

}  // namespace acsys
