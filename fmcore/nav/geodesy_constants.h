// Constants and small helpers of the navigation maths. The two layers keep
// different values of pi on purpose: results must match the documented figures
// digit for digit. The radian layer takes geo::kPi, geo::kTwoPi and geo::kHalfPi;
// the degree layer converts with geo::kNavDegreeAngles (11 places).
#pragma once

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/pi_constants.h"

namespace geodesy {

// Radian layer.
inline constexpr double kTolerance = 1e-15;
inline constexpr double kSqrtTolerance = 3.1622776601683795e-08;  // sqrt(1e-15)

// Degree layer.
inline constexpr double kEarthRadiusNm = 3438.0;
inline constexpr double kDegTolerance = 1e-6;
inline constexpr double kFeetToNm = 0.00016458;
inline constexpr double kCrossingRangeNm = 700.0;

// One nautical mile is one arc minute.
inline double NmToRad(double nm) { return nm * geo::kNavDegreeAngles.pi / 10800.0; }

// Floor-based remainder: the result has the sign of x.
inline double Mod(double y, double x) { return y - x * std::floor(y / x); }

// Rounding can push the cosine or sine of nearly equal or nearly antipodal
// points just past +/-1; the clamp keeps the result a number.
inline double ClampUnit(double x) { return std::clamp(x, -1.0, 1.0); }
inline double ClampedAcos(double x) { return std::acos(ClampUnit(x)); }
inline double ClampedAsin(double x) { return std::asin(ClampUnit(x)); }

}  // namespace geodesy
