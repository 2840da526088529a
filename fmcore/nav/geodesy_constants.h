// Constants and small helpers of the navigation maths. The two layers keep
// different values of pi on purpose: results must match the documented figures
// digit for digit.
#pragma once

#include <algorithm>
#include <cmath>

namespace geodesy {

// Radian layer.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kTolerance = 1e-15;
inline constexpr double kSqrtTolerance = 3.1622776601683795e-08;  // sqrt(1e-15)

// Degree layer.
inline constexpr double kDegPi = 3.14159265359;
inline constexpr double kDegTwoPi = 6.28318530718;
inline constexpr double kEarthRadiusNm = 3438.0;
inline constexpr double kDegTolerance = 1e-6;
inline constexpr double kFeetToNm = 0.00016458;
inline constexpr double kCrossingRangeNm = 700.0;

inline double DegToRadNav(double degrees) { return degrees * kDegPi / 180.0; }
inline double RadToDegNav(double radians) { return radians * 180.0 / kDegPi; }
// One nautical mile is one arc minute.
inline double NmToRad(double nm) { return nm * kDegPi / 10800.0; }

// Floor-based remainder: the result has the sign of x.
inline double Mod(double y, double x) { return y - x * std::floor(y / x); }

// Rounding can push the cosine or sine of nearly equal or nearly antipodal
// points just past +/-1; the clamp keeps the result a number.
inline double ClampUnit(double x) { return std::clamp(x, -1.0, 1.0); }
inline double ClampedAcos(double x) { return std::acos(ClampUnit(x)); }
inline double ClampedAsin(double x) { return std::asin(ClampUnit(x)); }

}  // namespace geodesy
