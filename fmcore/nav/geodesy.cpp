/*
 * Converts positions in degrees and distances in nautical miles to radians with longitude west
 * positive, and converts the answers back. Longitudes are negated on the way in and again on the
 * way out, so a missed sign mirrors a result east to west. Distances, courses and great-circle
 * projections are worked out here, while rhumb lines and intersections go to the radian layer. The
 * intersection functions then test its candidates with the distance and course functions of this
 * layer. Nothing is kept between calls.
 */
#include "fmcore/nav/geodesy.h"

#include <cmath>

#include "common/geo/magnetic_variation.h"
#include "fmcore/nav/geodesy_constants.h"

using namespace geodesy;

namespace {

// The haversine term of two positions in degrees; clamped so that rounding
// never takes a square root of a negative number.
double HaversineTerm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
  const double la1 = geo::kNavDegreeAngles.ToRadians(lat1Deg), la2 = geo::kNavDegreeAngles.ToRadians(lat2Deg);
  const double lo1 = -geo::kNavDegreeAngles.ToRadians(lon1Deg), lo2 = -geo::kNavDegreeAngles.ToRadians(lon2Deg);
  const double sLat = std::sin((la1 - la2) / 2);
  const double sLon = std::sin((lo1 - lo2) / 2);
  return std::clamp(sLat * sLat + std::cos(la1) * std::cos(la2) * sLon * sLon, 0.0, 1.0);
}

// The positions are in degrees, but the result is an angle in radians. Using both roots in the
// arctangent keeps precision near antipodal points, where an arcsine alone loses it.
double DistanceAngleDeg(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
  const double a = HaversineTerm(lat1Deg, lon1Deg, lat2Deg, lon2Deg);
  return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

}  // namespace

double GreatCircleDistance(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
  // With a radius of 3438 nm one degree of arc measures about 60.0044 nm, while NmToRad counts
  // exactly 60 nm to the degree. A leg projected over 60 nm therefore measures slightly longer
  // here.
  const double distanceNm = DistanceAngleDeg(lat1Deg, lon1Deg, lat2Deg, lon2Deg) * kEarthRadiusNm;
  return distanceNm < kDegTolerance ? 0.0 : distanceNm;
}

void DistanceAndCourse(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, float& distanceNm,
                       float& courseRad) {
  const double d = DistanceAngleDeg(lat1Deg, lon1Deg, lat2Deg, lon2Deg);
  distanceNm = static_cast<float>(d * kEarthRadiusNm);

  const double la1 = geo::kNavDegreeAngles.ToRadians(lat1Deg), la2 = geo::kNavDegreeAngles.ToRadians(lat2Deg);
  const double dlon =
      -geo::kNavDegreeAngles.ToRadians(lon2Deg) - -geo::kNavDegreeAngles.ToRadians(lon1Deg);  // west positive
  // At a pole the cosine rule below would divide by nearly zero, so the course gets a fixed value.
  if (std::cos(la1) < kDegTolerance) {
    courseRad = static_cast<float>(lat1Deg > 0 ? geo::kPiTo11Places : 0.0);
  } else if (std::fabs(dlon) < kDegTolerance) {
    // Equal positions also end up here, before their sin(d) of 0 can become a divisor. Their
    // latitudes do not differ, so they get pi.
    courseRad = static_cast<float>(lat2Deg > lat1Deg ? geo::kTwoPiTo11Places : geo::kPiTo11Places);
  } else {
    // The cosine rule gives the angle from north as 0..pi and cannot tell east from west.
    const double c =
        ClampedAcos((std::sin(la2) - std::sin(la1) * std::cos(d)) / (std::cos(la1) * std::sin(d)));
    // The sine of the longitude difference picks the side and needs no wrapping at the date line.
    // From 170 to -170 degrees dlon is 340 degrees, its sine is negative, and the course is the
    // eastward c.
    courseRad = static_cast<float>(std::sin(dlon) < 0 ? c : geo::kTwoPiTo11Places - c);
  }
  if (distanceNm < kDegTolerance) distanceNm = 0.0f;
  if (courseRad < kDegTolerance) courseRad = 0.0f;
}

void ProjectGreatCircle(double latDeg, double lonDeg, double distanceNm, double courseDeg, double& outLatDeg,
                        double& outLonDeg) {
  const double la = geo::kNavDegreeAngles.ToRadians(latDeg);
  const double lo = -geo::kNavDegreeAngles.ToRadians(lonDeg);
  const double crs = geo::kNavDegreeAngles.ToRadians(courseDeg);
  const double d = NmToRad(distanceNm);
  const double lat2Rad =
      ClampedAsin(std::cos(crs) * std::sin(d) * std::cos(la) + std::cos(d) * std::sin(la));
  // Going east lowers a west-positive longitude, hence the subtraction. Adding pi, taking the
  // remainder and removing pi folds the result into one turn: 2 degrees east of 179 E is -181,
  // which becomes 179 and is returned as -179.
  const double lon2Rad =
      Mod(lo - std::atan2(std::sin(crs) * std::sin(d) * std::cos(la), std::cos(d) - std::sin(la) * std::sin(lat2Rad)) +
              geo::kPiTo11Places,
          geo::kTwoPiTo11Places) -
      geo::kPiTo11Places;
  outLatDeg = geo::kNavDegreeAngles.ToDegrees(lat2Rad);
  outLonDeg = -geo::kNavDegreeAngles.ToDegrees(lon2Rad);
}

void ProjectRhumbLine(double latDeg, double lonDeg, double distanceNm, double courseDeg, double& outLatDeg,
                      double& outLonDeg) {
  double la = 0, lo = 0;
  // If the start is a pole or the line reaches one, the outputs keep what the caller stored in
  // them, so they need a meaningful value beforehand.
  if (!ProjectRhumbLineRad(geo::kNavDegreeAngles.ToRadians(latDeg), -geo::kNavDegreeAngles.ToRadians(lonDeg),
                           geo::kNavDegreeAngles.ToRadians(courseDeg), NmToRad(distanceNm), la, lo))
    return;
  outLatDeg = geo::kNavDegreeAngles.ToDegrees(la);
  outLonDeg = -geo::kNavDegreeAngles.ToDegrees(lo);
}

void ProjectRhumbLineMagnetic(double latDeg, double lonDeg, double distanceFt, double magneticCourseDeg,
                              double& outLatDeg, double& outLonDeg) {
  // This call takes the longitude east positive, without the sign change the radian layer needs.
  // The day and the model passed are constants.
  const double variationDeg = RadToDeg(MagneticVariation(DegToRad(latDeg), DegToRad(lonDeg), 0.0,
                                                      JulianDay(89, 1, 1), IGRF_1995, nullptr));
  // One turn of correction is enough for a course of 0..360: 358 plus 5 is 363 and becomes 3,
  // while 2 minus 10 is -8 and becomes 352.
  double trueCourseDeg = magneticCourseDeg + variationDeg;
  if (trueCourseDeg >= 360.0) {
    trueCourseDeg -= 360.0;
  } else if (trueCourseDeg < 0.0) {
    trueCourseDeg += 360.0;
  }
  double la = 0, lo = 0;
  // Feet become nautical miles before they become an angle: 10000 ft is 1.6458 nm.
  if (!ProjectRhumbLineRad(geo::kNavDegreeAngles.ToRadians(latDeg), -geo::kNavDegreeAngles.ToRadians(lonDeg),
                           geo::kNavDegreeAngles.ToRadians(trueCourseDeg), NmToRad(distanceFt * kFeetToNm), la, lo))
    return;
  outLatDeg = geo::kNavDegreeAngles.ToDegrees(la);
  outLonDeg = -geo::kNavDegreeAngles.ToDegrees(lo);
}

int IntersectCourses(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double course1Deg,
                     double course2Deg, double& outLatDeg, double& outLonDeg, double& distanceNm) {
  double la = 0, lo = 0;
  if (!IntersectRadialsRad(geo::kNavDegreeAngles.ToRadians(lat1Deg), -geo::kNavDegreeAngles.ToRadians(lon1Deg),
                           geo::kNavDegreeAngles.ToRadians(course1Deg), geo::kNavDegreeAngles.ToRadians(lat2Deg),
                           -geo::kNavDegreeAngles.ToRadians(lon2Deg), geo::kNavDegreeAngles.ToRadians(course2Deg), la,
                           lo))
    return 0;
  // The crossing stays in locals until both range checks pass, so a rejected one leaves the
  // outputs untouched.
  const double crossLatDeg = geo::kNavDegreeAngles.ToDegrees(la);
  const double crossLonDeg = -geo::kNavDegreeAngles.ToDegrees(lo);
  float d2Nm = 0, d1Nm = 0, unused = 0;
  DistanceAndCourse(lat2Deg, lon2Deg, crossLatDeg, crossLonDeg, d2Nm, unused);
  if (d2Nm > kCrossingRangeNm) return 0;
  DistanceAndCourse(lat1Deg, lon1Deg, crossLatDeg, crossLonDeg, d1Nm, unused);
  if (d1Nm > kCrossingRangeNm) return 0;
  outLatDeg = crossLatDeg;
  outLonDeg = crossLonDeg;
  distanceNm = d1Nm;
  return 1;
}

int IntersectCourseCircle(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double fixLatDeg,
                          double fixLonDeg, double radiusNm, double& outLatDeg, double& outLonDeg) {
  const double d1Nm = GreatCircleDistance(lat1Deg, lon1Deg, fixLatDeg, fixLonDeg);
  const double d2Nm = GreatCircleDistance(lat2Deg, lon2Deg, fixLatDeg, fixLonDeg);
  // With one end inside the circle and the other outside, the leg must cross it: ends at 30 and 10
  // nm from the fix accept a radius of 20.
  const bool between = radiusNm >= std::min(d1Nm, d2Nm) && radiusNm <= std::max(d1Nm, d2Nm);
  // Despite the name, this holds when both ends lie outside the circle and the midpoint, a plain
  // average of the degrees, lies in or on it.
  const bool insideBoth =
      radiusNm < d1Nm && radiusNm < d2Nm &&
      GreatCircleDistance((lat1Deg + lat2Deg) / 2, (lon1Deg + lon2Deg) / 2, fixLatDeg, fixLonDeg) <= radiusNm;
  if (!between && !insideBoth) return 0;

  double la1 = 0, lo1 = 0, la2 = 0, lo2 = 0;
  const int n =
      IntersectGreatCircleAndCircle(geo::kNavDegreeAngles.ToRadians(lat1Deg), -geo::kNavDegreeAngles.ToRadians(lon1Deg),
                                    geo::kNavDegreeAngles.ToRadians(lat2Deg), -geo::kNavDegreeAngles.ToRadians(lon2Deg),
                                    geo::kNavDegreeAngles.ToRadians(fixLatDeg),
                                    -geo::kNavDegreeAngles.ToRadians(fixLonDeg), NmToRad(radiusNm), la1, lo1, la2, lo2);
  if (n == 0) return 0;
  const double p1Lat = geo::kNavDegreeAngles.ToDegrees(la1), p1Lon = -geo::kNavDegreeAngles.ToDegrees(lo1);
  const double p2Lat = geo::kNavDegreeAngles.ToDegrees(la2), p2Lon = -geo::kNavDegreeAngles.ToDegrees(lo2);
  // The great circle runs on beyond the leg, so a crossing may lie behind point 1. The one whose
  // course from point 1 is nearer the leg's course wins: for a leg course of 90 degrees, 90 beats
  // 270. A tie keeps the first.
  if (n == 2) {
    float unused = 0, legCourse = 0, c1 = 0, c2 = 0;
    DistanceAndCourse(lat1Deg, lon1Deg, lat2Deg, lon2Deg, unused, legCourse);
    DistanceAndCourse(lat1Deg, lon1Deg, p1Lat, p1Lon, unused, c1);
    DistanceAndCourse(lat1Deg, lon1Deg, p2Lat, p2Lon, unused, c2);
    if (std::fabs(c2 - legCourse) < std::fabs(c1 - legCourse)) {
      outLatDeg = p2Lat;
      outLonDeg = p2Lon;
      return 1;
    }
  }
  outLatDeg = p1Lat;
  outLonDeg = p1Lon;
  return 1;
}

double CrossTrackDistance(float course1Rad, float course2Rad, double distanceNm) {
  // This is the sine rule in a right spherical triangle: 60 nm out with 30 degrees between the
  // courses gives just under 30 nm. The sine is periodic, so the course difference needs no
  // wrapping.
  return std::asin(std::sin(NmToRad(distanceNm)) *
                   std::sin(static_cast<double>(course1Rad) - static_cast<double>(course2Rad))) *
         180.0 * 60.0 / geo::kPiTo11Places;
}
