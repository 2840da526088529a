#include "host/sim/aircraft/sphere_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim::aircraft {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// Isometric latitude of the sphere.
double Isometric(double latRad) { return std::log(std::tan(std::numbers::pi / 4.0 + latRad / 2.0)); }

}  // namespace

GeoPosition RhumbStep(const GeoPosition& from, double courseDeg, double distanceNm) {
  const double course = courseDeg * kRad;
  const double lat1 = from.latitudeDeg * kRad;
  const double angle = distanceNm / kEarthRadiusNm;
  // Stay off the poles, where a rhumb line has no longitude.
  constexpr double kLimit = 89.99 * kRad;
  const double lat2 = std::clamp(lat1 + angle * std::cos(course), -kLimit, kLimit);
  const double dLat = lat2 - lat1;
  // Longitude: the east distance over the ratio of latitude to isometric latitude
  // change (the cosine of the latitude when the step runs almost along a parallel).
  const double q = std::fabs(dLat) > 1e-9 ? dLat / (Isometric(lat2) - Isometric(lat1)) : std::cos(lat1 + dLat / 2.0);
  const double dLon = angle * std::sin(course) / q;
  double lon = from.longitudeDeg + dLon / kRad;
  lon = std::fmod(lon + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return {lat2 / kRad, lon - 180.0};
}

}  // namespace sim::aircraft
