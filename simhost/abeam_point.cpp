#include "simhost/abeam_point.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace sim {

bool AbeamOrBehind(double lat, double lon, double trackDeg, double pointLat, double pointLon) {
  const double p1 = geo::kFullPiAngles.ToRadians(lat), p2 = geo::kFullPiAngles.ToRadians(pointLat),
               dl = geo::kFullPiAngles.ToRadians(pointLon - lon);
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  // Standing on the point counts as abeam.
  if (x == 0.0 && y == 0.0) return true;
  const double bearingDeg = geo::kFullPiAngles.ToDegrees(std::atan2(y, x));
  return std::fabs(geo::Wrap180(bearingDeg - trackDeg)) >= 90.0;
}

}  // namespace sim
