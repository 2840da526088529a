// Motion over the earth, a sphere of 3438 nm: one step along a rhumb line (a
// constant true course), exact for any step length away from the poles.
#pragma once

namespace sim::aircraft {

inline constexpr double kEarthRadiusNm = 3438.0;

struct GeoPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;  // -180 to below 180
};

GeoPosition RhumbStep(const GeoPosition& from, double courseDeg, double distanceNm);

}  // namespace sim::aircraft
