// The flight picture's input made from a recorded flight: the captured route
// with each fix placed along the track where the aircraft came closest to it,
// the track one sample a second, the descent path as published when the T/D
// was predicted 20 nm ahead (point i at the along-track distance of that T/D
// plus the path's distance to point i), and T/C and T/D predicted and flown.
#pragma once

#include "simhost/flight_picture.h"
#include "simhost/flight_recorder.h"

namespace sim {

// A fix is placed on the profile when it was passed or approached within this.
inline constexpr double kPictureApproachNm = 2.0;

FlightPictureInput PictureOfFlight(const FlightRecording& r);

}  // namespace sim
