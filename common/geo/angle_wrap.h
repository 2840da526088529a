// Angles brought into one turn. The Wrap functions take the remainder, which is
// exact, so a wrapped angle is the angle itself less whole turns; only the turn
// added to a negative remainder rounds (a tiny negative angle gives the full
// turn, not 0). The Fold functions add or take away one turn at most.
#pragma once

#include <cmath>

#include "common/geo/pi_constants.h"

namespace geo {

// Degrees into [0, 360) from any angle: 360 and its multiples give 0 (-360 gives
// -0); only a tiny negative angle rounds up to 360 itself.
inline double Wrap0To360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The same, with 0 for an angle that is not finite (an entry out of range).
inline double Wrap0To360OrZero(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  return Wrap0To360(degrees);
}

// Degrees into (-180, 180].
inline double Wrap180(double degrees) {
  degrees = Wrap0To360(degrees);
  return degrees > 180.0 ? degrees - 360.0 : degrees;
}

// The folds by one turn at most, for an angle at most one turn outside; each
// returns at once, so only the one addition or subtraction rounds (a tiny
// negative angle gives the full turn).
// Into [0, 360): 360 gives 0, -360 gives +0.
inline double FoldOnceBelow360(double degrees) {
  if (degrees < 0.0) return degrees + 360.0;
  if (degrees >= 360.0) return degrees - 360.0;
  return degrees;
}

// Into [0, 360] where 360 stays 360.
inline double FoldOnceKeeping360(double degrees) {
  if (degrees < 0.0) return degrees + 360.0;
  if (degrees > 360.0) return degrees - 360.0;
  return degrees;
}

// Into [-180, 180] where both ends stay.
inline double FoldOnceInto180(double degrees) {
  if (degrees > 180.0) return degrees - 360.0;
  if (degrees < -180.0) return degrees + 360.0;
  return degrees;
}

// An angle given in [0, 360] as signed, (-180, 180]: above 180 less one turn,
// so 360 gives 0; nothing is added below 0.
inline double FoldAbove180(double degrees) { return degrees > 180.0 ? degrees - 360.0 : degrees; }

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
