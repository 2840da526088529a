#include "fmcore/nav/geodesy.h"

#include <cmath>

#include "common/geo/magnetic_variation.h"
#include "fmcore/nav/geodesy_constants.h"

using namespace geodesy;

namespace {

// The haversine term of two positions in degrees; clamped so that rounding
// never takes a square root of a negative number.
double HaversineTerm(double lat1, double lon1, double lat2, double lon2) {
  const double la1 = DegToRadNav(lat1), la2 = DegToRadNav(lat2);
  const double lo1 = -DegToRadNav(lon1), lo2 = -DegToRadNav(lon2);
  const double sLat = std::sin((la1 - la2) / 2);
  const double sLon = std::sin((lo1 - lo2) / 2);
  return std::clamp(sLat * sLat + std::cos(la1) * std::cos(la2) * sLon * sLon, 0.0, 1.0);
}

double DistanceAngleDeg(double lat1, double lon1, double lat2, double lon2) {
  const double a = HaversineTerm(lat1, lon1, lat2, lon2);
  return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

}  // namespace

double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2) {
  const double distance = DistanceAngleDeg(lat1, lon1, lat2, lon2) * kEarthRadiusNm;
  return distance < kDegTolerance ? 0.0 : distance;
}

void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float& distance,
                       float& course) {
  const double d = DistanceAngleDeg(lat1, lon1, lat2, lon2);
  distance = static_cast<float>(d * kEarthRadiusNm);

  const double la1 = DegToRadNav(lat1), la2 = DegToRadNav(lat2);
  const double dlon = -DegToRadNav(lon2) - -DegToRadNav(lon1);  // west positive
  if (std::cos(la1) < kDegTolerance) {
    course = static_cast<float>(lat1 > 0 ? kDegPi : 0.0);
  } else if (std::fabs(dlon) < kDegTolerance) {
    course = static_cast<float>(lat2 > lat1 ? kDegTwoPi : kDegPi);
  } else {
    const double c =
        ClampedAcos((std::sin(la2) - std::sin(la1) * std::cos(d)) / (std::cos(la1) * std::sin(d)));
    course = static_cast<float>(std::sin(dlon) < 0 ? c : kDegTwoPi - c);
  }
  if (distance < kDegTolerance) distance = 0.0f;
  if (course < kDegTolerance) course = 0.0f;
}

void ProjectGreatCircle(double lat, double lon, double distance, double course, double& outLat,
                        double& outLon) {
  const double la = DegToRadNav(lat);
  const double lo = -DegToRadNav(lon);
  const double crs = DegToRadNav(course);
  const double d = NmToRad(distance);
  const double lat2 =
      ClampedAsin(std::cos(crs) * std::sin(d) * std::cos(la) + std::cos(d) * std::sin(la));
  const double lon2 = Mod(lo - std::atan2(std::sin(crs) * std::sin(d) * std::cos(la),
                                          std::cos(d) - std::sin(la) * std::sin(lat2)) +
                              kDegPi,
                          kDegTwoPi) -
                      kDegPi;
  outLat = RadToDegNav(lat2);
  outLon = -RadToDegNav(lon2);
}

void ProjectRhumbLine(double lat, double lon, double distance, double course, double& outLat,
                      double& outLon) {
  double la = 0, lo = 0;
  if (!ProjectRhumbLineRad(DegToRadNav(lat), -DegToRadNav(lon), DegToRadNav(course),
                           NmToRad(distance), la, lo))
    return;
  outLat = RadToDegNav(la);
  outLon = -RadToDegNav(lo);
}

void ProjectRhumbLineMagnetic(double lat, double lon, double feet, double magneticCourse,
                              double& outLat, double& outLon) {
  const double variation = RadToDeg(MagneticVariation(DegToRad(lat), DegToRad(lon), 0.0,
                                                      JulianDay(89, 1, 1), IGRF_1995, nullptr));
  double course = magneticCourse + variation;
  if (course >= 360.0) {
    course -= 360.0;
  } else if (course < 0.0) {
    course += 360.0;
  }
  double la = 0, lo = 0;
  if (!ProjectRhumbLineRad(DegToRadNav(lat), -DegToRadNav(lon), DegToRadNav(course),
                           NmToRad(feet * kFeetToNm), la, lo))
    return;
  outLat = RadToDegNav(la);
  outLon = -RadToDegNav(lo);
}

int IntersectCourses(double lat1, double lon1, double lat2, double lon2, double course1,
                     double course2, double& outLat, double& outLon, double& distance) {
  double la = 0, lo = 0;
  if (!IntersectRadialsRad(DegToRadNav(lat1), -DegToRadNav(lon1), DegToRadNav(course1),
                           DegToRadNav(lat2), -DegToRadNav(lon2), DegToRadNav(course2), la, lo))
    return 0;
  const double crossLat = RadToDegNav(la);
  const double crossLon = -RadToDegNav(lo);
  float d2 = 0, d1 = 0, unused = 0;
  DistanceAndCourse(lat2, lon2, crossLat, crossLon, d2, unused);
  if (d2 > kCrossingRangeNm) return 0;
  DistanceAndCourse(lat1, lon1, crossLat, crossLon, d1, unused);
  if (d1 > kCrossingRangeNm) return 0;
  outLat = crossLat;
  outLon = crossLon;
  distance = d1;
  return 1;
}

int IntersectCourseCircle(double lat1, double lon1, double lat2, double lon2, double fixLat,
                          double fixLon, double radius, double& outLat, double& outLon) {
  const double d1 = GreatCircleDistance(lat1, lon1, fixLat, fixLon);
  const double d2 = GreatCircleDistance(lat2, lon2, fixLat, fixLon);
  const bool between = radius >= std::min(d1, d2) && radius <= std::max(d1, d2);
  const bool insideBoth =
      radius < d1 && radius < d2 &&
      GreatCircleDistance((lat1 + lat2) / 2, (lon1 + lon2) / 2, fixLat, fixLon) <= radius;
  if (!between && !insideBoth) return 0;

  double la1 = 0, lo1 = 0, la2 = 0, lo2 = 0;
  const int n = IntersectGreatCircleAndCircle(
      DegToRadNav(lat1), -DegToRadNav(lon1), DegToRadNav(lat2), -DegToRadNav(lon2),
      DegToRadNav(fixLat), -DegToRadNav(fixLon), NmToRad(radius), la1, lo1, la2, lo2);
  if (n == 0) return 0;
  const double p1Lat = RadToDegNav(la1), p1Lon = -RadToDegNav(lo1);
  const double p2Lat = RadToDegNav(la2), p2Lon = -RadToDegNav(lo2);
  if (n == 2) {
    float unused = 0, legCourse = 0, c1 = 0, c2 = 0;
    DistanceAndCourse(lat1, lon1, lat2, lon2, unused, legCourse);
    DistanceAndCourse(lat1, lon1, p1Lat, p1Lon, unused, c1);
    DistanceAndCourse(lat1, lon1, p2Lat, p2Lon, unused, c2);
    if (std::fabs(c2 - legCourse) < std::fabs(c1 - legCourse)) {
      outLat = p2Lat;
      outLon = p2Lon;
      return 1;
    }
  }
  outLat = p1Lat;
  outLon = p1Lon;
  return 1;
}

double CrossTrackDistance(float course1, float course2, double distance) {
  return std::asin(std::sin(NmToRad(distance)) *
                   std::sin(static_cast<double>(course1) - static_cast<double>(course2))) *
         180.0 * 60.0 / kDegPi;
}
