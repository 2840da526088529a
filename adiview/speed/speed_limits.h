// The airspeed tape's arithmetic: the reference speed of a gross weight, the
// maximum speed by the flap placard and the gear, the minimum speed by flaps.
#pragma once

#include <cstdint>

// Whole knots by the reference speed table (220..420 thousand pounds); 0 for a
// weight not above 1 (not entered) or not a number.
int32_t ReferenceSpeed(double grossWeight);

// The maximum speed: token 63 / 128, at most 350, then the flap placard for
// flaps (token 329) above 0, or with flaps up the gear (token 333) limit down
// to 270. Not a number for a non-finite input.
double MaximumSpeed(double maxOperatingRaw, double flaps, double gear);

// The minimum speed of a gross weight (thousand pounds) at a flap position.
double MinimumSpeed(double grossWeight, double flaps);
