// Degree/radian conversions used around the magnetic variation model. They keep
// their own value of pi; the navigation maths of each module has its own.
#pragma once

inline constexpr double kDegToRadPi = 3.14159265358979;

inline double DegToRad(double degrees) { return degrees * kDegToRadPi / 180.0; }
inline double RadToDeg(double radians) { return radians * 180.0 / kDegToRadPi; }
