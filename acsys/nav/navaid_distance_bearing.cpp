#include "acsys/nav/navaid_distance_bearing.h"

#include <cmath>

#include "common/geo/angle_units.h"

namespace acsys {
namespace {

constexpr double kEarthRadiusNm = 3438.0;
constexpr double kTiny = 1e-6;

}  // namespace

void NavaidDistanceBearing(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double magVarDeg,
                           double* distanceNm, double* bearingRad) {
  const double lat1 = geo::kAircraftAngles.ToRadians(lat1Deg);
  const double lat2 = geo::kAircraftAngles.ToRadians(lat2Deg);
  // The formulas below take longitudes west-positive.
  const double lon1 = geo::kAircraftAngles.ToRadians(-lon1Deg);
  const double lon2 = geo::kAircraftAngles.ToRadians(-lon2Deg);
  const double dLat = std::sin((lat2 - lat1) / 2.0);
  const double dLon = std::sin((lon2 - lon1) / 2.0);
  double a = dLat * dLat + std::cos(lat1) * std::cos(lat2) * dLon * dLon;
  if (a > 1.0) a = 1.0;
  if (a < 0.0) a = 0.0;
  const double c = 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
  double distance = c * kEarthRadiusNm;

  double bearing;
  const double lonDifference = lon2 - lon1;
  if (std::cos(lat1) < kTiny) {
    // At a pole every station lies south, or north from the south pole.
    bearing = lat1 > 0.0 ? geo::kPiTo9Places : 0.0;
  } else if (std::fabs(lonDifference) < kTiny) {
    // The same meridian, the aircraft's own position included.
    bearing = lat2 > lat1 ? 2.0 * geo::kPiTo9Places : geo::kPiTo9Places;
  } else {
    const double denominator = std::cos(lat1) * std::sin(c);
    double x = 0.0;
    // At the antipode (sin c = 0) every course leads there: take north.
    if (denominator != 0.0) {
      double cosine = (std::sin(lat2) - std::sin(lat1) * std::cos(c)) / denominator;
      if (cosine > 1.0) cosine = 1.0;
      if (cosine < -1.0) cosine = -1.0;
      x = std::acos(cosine);
    }
    bearing = std::sin(lonDifference) < 0.0 ? x : 2.0 * geo::kPiTo9Places - x;
  }
  if (distance < kTiny) distance = 0.0;
  if (bearing < kTiny) bearing = 0.0;
  *distanceNm = distance;
  *bearingRad = bearing - geo::kAircraftAngles.ToRadians(magVarDeg);
}

}  // namespace acsys
