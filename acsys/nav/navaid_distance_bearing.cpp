#include "acsys/nav/navaid_distance_bearing.h"

#include <cmath>

namespace acsys {
namespace {

constexpr double kPi = 3.141592654;
constexpr double kEarthRadiusNm = 3438.0;
constexpr double kTiny = 1e-6;

double Radians(double deg) { return deg * kPi / 180.0; }

}  // namespace

void NavaidDistanceBearing(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double magVarDeg,
                           double* distanceNm, double* bearingRad) {
  const double lat1 = Radians(lat1Deg);
  const double lat2 = Radians(lat2Deg);
  // The formulas below take longitudes west-positive.
  const double lon1 = Radians(-lon1Deg);
  const double lon2 = Radians(-lon2Deg);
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
    bearing = lat1 > 0.0 ? kPi : 0.0;
  } else if (std::fabs(lonDifference) < kTiny) {
    // The same meridian, the aircraft's own position included.
    bearing = lat2 > lat1 ? 2.0 * kPi : kPi;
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
    bearing = std::sin(lonDifference) < 0.0 ? x : 2.0 * kPi - x;
  }
  if (distance < kTiny) distance = 0.0;
  if (bearing < kTiny) bearing = 0.0;
  *distanceNm = distance;
  *bearingRad = bearing - magVarDeg * kPi / 180.0;
}

}  // namespace acsys
