// Degree/radian conversion. Both take the value of pi to convert with (see
// pi_constants.h) and keep one order of operations, so a caller that converted
// with its own copy of pi gets the same double from here:
//   DegreesToRadians(d, pi) = d * pi / 180,  RadiansToDegrees(r, pi) = r * 180 / pi.
// Code that multiplies by a ready factor instead (d * (pi / 180)) rounds
// differently and takes RadiansPerDegree / DegreesPerRadian.
#pragma once

#include "common/geo/pi_constants.h"

namespace geo {

constexpr double DegreesToRadians(double degrees, double pi = kPi) { return degrees * pi / 180.0; }
constexpr double RadiansToDegrees(double radians, double pi = kPi) { return radians * 180.0 / pi; }

constexpr double RadiansPerDegree(double pi = kPi) { return pi / 180.0; }
constexpr double DegreesPerRadian(double pi = kPi) { return 180.0 / pi; }

}  // namespace geo

// The conversions around the magnetic variation model (see kPiTo14Places).
inline double DegToRad(double degrees) { return geo::DegreesToRadians(degrees, geo::kPiTo14Places); }
inline double RadToDeg(double radians) { return geo::RadiansToDegrees(radians, geo::kPiTo14Places); }
