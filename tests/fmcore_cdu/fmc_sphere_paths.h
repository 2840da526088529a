// Paths the FMC flies, solved independently on its sphere with GeographicLib:
// distances, the distance from a point to a great-circle stretch, and the
// stretch a left lateral offset flies to leg 1.
#pragma once

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>

#include "common/fmc/route_leg.h"

namespace avtest {

// The FMC's sphere (nm).
inline const GeographicLib::Geodesic& FmcSphere() {
  static const GeographicLib::Geodesic sphere(3440.065, 0.0);
  return sphere;
}

inline double SphereNm(double lat1, double lon1, double lat2, double lon2) {
  double s = 0;
  FmcSphere().Inverse(lat1, lon1, lat2, lon2, s);
  return s;
}

inline double Azimuth360(double azimuth) { return azimuth < 0 ? azimuth + 360.0 : azimuth; }

// A stretch of the path flown, from its start to where it meets leg 1.
struct Stretch {
  double fromLat = 0, fromLon = 0, toLat = 0, toLon = 0;
};

// The distance (nm) from a point to the great-circle stretch from a to b: the
// nearest of its points a hundredth of a nm apart.
inline double NmOffStretch(double lat, double lon, double aLat, double aLon, double bLat, double bLon) {
  const GeographicLib::GeodesicLine line = FmcSphere().InverseLine(aLat, aLon, bLat, bLon);
  double nearest = SphereNm(lat, lon, aLat, aLon);
  for (double s = 0.0; s <= line.Distance(); s += 0.01) {
    double pLat = 0, pLon = 0;
    line.Position(s, pLat, pLon);
    nearest = std::min(nearest, SphereNm(lat, lon, pLat, pLon));
  }
  return nearest;
}
inline double NmOffStretch(double lat, double lon, const Stretch& s) {
  return NmOffStretch(lat, lon, s.fromLat, s.fromLon, s.toLat, s.toLon);
}

// The path a left offset of `nm` flies to `leg1` from `from`: its start abeam
// the FROM point, `nm` to the left of the course to leg 1, and its end on the
// bisector of the turn at leg 1 toward `leg2`, `nm` / cos(half the turn) out,
// where the two legs' parallels meet.
inline Stretch LeftOffsetStretch(double fromLat, double fromLon, const RouteLeg& leg1, const RouteLeg& leg2,
                                 double nm) {
  double s = 0, c0 = 0, c1 = 0, arrive = 0;
  FmcSphere().Inverse(fromLat, fromLon, leg1.lat, leg1.lon, s, c0, arrive);
  FmcSphere().Inverse(leg1.lat, leg1.lon, leg2.lat, leg2.lon, s, c1, arrive);
  c0 = Azimuth360(c0);
  const double turn = Azimuth360(c1) - c0;
  Stretch o;
  FmcSphere().Direct(fromLat, fromLon, c0 - 90.0, nm, o.fromLat, o.fromLon);
  FmcSphere().Direct(leg1.lat, leg1.lon, c0 + turn / 2 - 90.0, nm / std::cos(turn / 2 * M_PI / 180.0), o.toLat,
                     o.toLon);
  return o;
}

}  // namespace avtest
