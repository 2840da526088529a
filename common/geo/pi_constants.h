// The values of pi the suite computes with. New code takes kPi, the double
// nearest pi. The shorter values are kept because results are pinned to them:
// a stored file format, a peer's figures or documented results that must come
// out digit for digit. Degree/radian conversion goes through the family
// converters of angle_units.h, which say who converts with which value; the
// notes here add who uses the value itself. Twice a shortened value is written
// out to the same number of places, which is exactly 2 * the value (doubling is
// exact), so 2.0 * kPiTo9Places and kTwoPiTo9Places are the same double.
#pragma once

#include <numbers>

namespace geo {

// The full double: geo::kFullPiAngles, and the FMC's radian navigation layer.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;

// 14 places: the magnetic variation model (DegToRad, RadToDeg and the grid its
// generator writes), the FMC's route editing and the TCAS logic peer; see
// geo::kMagneticModelAngles, geo::kRouteEditAngles and geo::kTrafficAngles.
inline constexpr double kPiTo14Places = 3.14159265358979;

// 11 places: the FMC's degree-layer navigation maths and the guidance built on
// its legs (geo::kNavDegreeAngles); the degree layer's courses (pi due south,
// 2 pi due north), its cross-track distance and the hold's turn lengths and
// times take the value itself. The results must match the documented figures
// digit for digit.
inline constexpr double kPiTo11Places = 3.14159265359;
inline constexpr double kTwoPiTo11Places = 6.28318530718;

// 9 places: the aircraft's data (geo::kAircraftAngles). The value itself is the
// induced drag's pi of the .air records (written and read again with it) and of
// acsys's and the FMC's aerodynamics, and turns and directions in radians in
// acsys's navaid bearings, the FMC's wind and track, the EHSI's inputs, its
// distances and bearings and its route picture, whose recorded pictures are
// pinned to it.
inline constexpr double kPiTo9Places = 3.141592654;
inline constexpr double kTwoPiTo9Places = 6.283185308;

// 7 places: the course FIX INFO stores for a fix (geo::kFixCourseAngles) and
// the EHSI's bearing along a meridian; the texts and symbols shown are pinned
// to it.
inline constexpr double kPiTo7Places = 3.1415927;

}  // namespace geo
