// The values of pi the suite computes with. New code takes kPi, the double
// nearest pi. The shorter values are kept because results are pinned to them:
// a stored file format, a peer's figures or documented results that must come
// out digit for digit; each says where. Twice a shortened value is written out
// to the same number of places, which is exactly 2 * the value (doubling is
// exact), so 2.0 * kPiTo9Places and kTwoPiTo9Places are the same double.
#pragma once

#include <numbers>

namespace geo {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;

// 14 places: the degree/radian conversions around the magnetic variation
// model and the magnetic variation grid its generator writes; the grid file
// and the model's checked figures were made with it.
inline constexpr double kPiTo14Places = 3.14159265358979;

// 11 places: the FMC's degree-layer navigation maths (distances, courses and
// projections in degrees, nm as arc minutes) and the legs built on them; the
// results must match the documented figures digit for digit.
inline constexpr double kPiTo11Places = 3.14159265359;
inline constexpr double kTwoPiTo11Places = 6.28318530718;

// 9 places: the aircraft file formats (the .air records and aircraft.cfg are
// read and written with it, so a file written and read again keeps its
// values), the systems and air data of acsys and its navaid bearings, LNAV's
// guidance, the FMC's predictions, and the displays' drawing, whose recorded
// pictures are pinned to it.
inline constexpr double kPiTo9Places = 3.141592654;
inline constexpr double kTwoPiTo9Places = 6.283185308;

// 7 places: the course shown on FIX INFO and the EHSI's bearing along a
// meridian; the texts and symbols shown are pinned to it.
inline constexpr double kPiTo7Places = 3.1415927;

}  // namespace geo
