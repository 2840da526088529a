// Angles brought into one turn. The remainder is exact, so a wrapped angle is
// the angle itself less whole turns; only the turn added to a negative
// remainder rounds (a tiny negative angle gives the full turn, not 0).
#pragma once

#include <cmath>

#include "common/geo/pi_constants.h"

namespace geo {

// Degrees into [0, 360].
inline double Wrap360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Degrees into (-180, 180].
inline double Wrap180(double degrees) {
  degrees = Wrap360(degrees);
  return degrees > 180.0 ? degrees - 360.0 : degrees;
}

// Radians into [-pi, pi] with the caller's pi and the same value doubled.
inline double WrapPi(double radians, double pi = kPi, double twoPi = kTwoPi) {
  radians = std::fmod(radians, twoPi);
  if (radians > pi) radians -= twoPi;
  if (radians < -pi) radians += twoPi;
  return radians;
}

// Radians by one turn either way into [0, 2 pi), for an angle that is at most
// one turn outside, as atan2's -pi..pi is.
inline double WrapTwoPiOnce(double radians, double twoPi = kTwoPi) {
  if (radians < 0) radians += twoPi;
  if (radians >= twoPi) radians -= twoPi;
  return radians;
}

}  // namespace geo
