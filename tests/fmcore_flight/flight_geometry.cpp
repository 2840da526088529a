/*
 * Each function solves GeographicLib's inverse problem on one shared sphere, built in metres on
 * first use, and converts the result back to nautical miles.
 */
#include "common/geo/angle_units.h"
#include "flight_geometry.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace flight {
namespace {

constexpr double kSphereNm = 3438.0;
constexpr double kMetresPerNm = 1852.0;

const GeographicLib::Geodesic& Sphere() {
  // Zero flattening makes the geodesics great circles.
  static const GeographicLib::Geodesic sphere(kSphereNm * kMetresPerNm, 0.0);
  return sphere;
}

}  // namespace

double OracleDistanceNm(double lat1, double lon1, double lat2, double lon2) {
  double s12 = 0.0;
  Sphere().Inverse(lat1, lon1, lat2, lon2, s12);
  return s12 / kMetresPerNm;
}

double OracleCourseDeg(double lat1, double lon1, double lat2, double lon2) {
  double azi1 = 0.0, azi2 = 0.0;
  Sphere().Inverse(lat1, lon1, lat2, lon2, azi1, azi2);
  // Inverse gives west-going azimuths as negative: -90 becomes 270.
  return azi1 < 0.0 ? azi1 + 360.0 : azi1;
}

double OracleCrossTrackNm(double fromLat, double fromLon, double toLat, double toLon, double lat, double lon) {
  double s13 = 0.0, azi13 = 0.0, azi31 = 0.0, azi12 = 0.0, azi21 = 0.0;
  Sphere().Inverse(fromLat, fromLon, lat, lon, s13, azi13, azi31);
  Sphere().Inverse(fromLat, fromLon, toLat, toLon, azi12, azi21);
  const double angular = s13 / kMetresPerNm / kSphereNm;
  // Spherical right-triangle rule: with the leg on 090 and the point on 100, sin(10) is positive,
  // so right. The sine also absorbs a 360-degree jump between the azimuths.
  return std::asin(std::sin(angular) * std::sin(geo::kFullPiAngles.ToRadians(azi13 - azi12))) * kSphereNm;
}

}  // namespace flight
