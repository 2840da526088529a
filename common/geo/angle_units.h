// Degree/radian conversion, one set of converters per family of data. Each
// family converts with the value of pi its results are pinned to (see
// pi_constants.h), so a caller names the family and never a bare pi.
//   ToRadians(d) = d * pi / 180,  ToDegrees(r) = r * 180 / pi.
// The other orders of operations round differently and have their own names:
// d / 180 * pi is ToRadiansByHalfTurns, and code that multiplies by a ready
// factor (d * (pi / 180)) takes RadiansPerDegree / DegreesPerRadian.
#pragma once

#include "common/geo/pi_constants.h"

namespace geo {

struct AngleUnits {
  double pi;

  constexpr double ToRadians(double degrees) const { return degrees * pi / 180.0; }
  constexpr double ToDegrees(double radians) const { return radians * 180.0 / pi; }
  // Degrees as half turns, then times pi: d / 180 * pi, a third rounding.
  constexpr double ToRadiansByHalfTurns(double degrees) const { return degrees / 180.0 * pi; }
  constexpr double RadiansPerDegree() const { return pi / 180.0; }
  constexpr double DegreesPerRadian() const { return 180.0 / pi; }
};

// The double nearest pi: the simulator's own figures (simhost, the systems
// peer), the longitude window, the EICAS dials, and in the FMC VNAV's distances
// along turns, the turn in wind, the offset's sequencing course and the
// course a hold is placed on. New code takes this one.
inline constexpr AngleUnits kFullPiAngles{kPi};

// 14 places: the magnetic variation model's latitude, longitude and result
// (DegToRad and RadToDeg below), and the grid its generator writes; the grid
// file and the model's checked figures were made with it.
inline constexpr AngleUnits kMagneticModelAngles{kPiTo14Places};

// 14 places, from the same history: the FMC's route editing reads the courses
// of its legs (radians) in degrees and hands points to the great-circle
// crossing routine with it: waypoint placing, airway splices, FIX INFO's
// crossings and bearings, the LEGS page's courses and the line a fix comes
// abeam across when LNAV sequences it. Routes built and texts shown are
// pinned to it.
inline constexpr AngleUnits kRouteEditAngles{kPiTo14Places};

// 14 places: the TCAS logic peer's east-west range; its advisories are pinned
// to it.
inline constexpr AngleUnits kTrafficAngles{kPiTo14Places};

// 11 places: the FMC's degree-layer navigation maths (distances, courses and
// projections in degrees) and the guidance built on its legs: holds, the
// lateral offset, conditional legs and the leg paths.
inline constexpr AngleUnits kNavDegreeAngles{kPiTo11Places};

// 9 places: the aircraft's data. Its files (the .air records and aircraft.cfg
// are read and written with it), the systems and air data of acsys and its
// navaid bearings, what the FMC computes from them (LNAV's steering, the
// predictions, winds, IRS and radio pages), and the displays' drawing.
inline constexpr AngleUnits kAircraftAngles{kPiTo9Places};

// 7 places: the course FIX INFO stores for a fix; the texts shown are pinned
// to it.
inline constexpr AngleUnits kFixCourseAngles{kPiTo7Places};

}  // namespace geo

// The conversions around the magnetic variation model: its latitude, longitude
// and result.
inline double DegToRad(double degrees) { return geo::kMagneticModelAngles.ToRadians(degrees); }
inline double RadToDeg(double radians) { return geo::kMagneticModelAngles.ToDegrees(radians); }
