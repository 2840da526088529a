// The navigation maths against GeographicLib on a sphere (flattening 0) at
// random positions. Distances use the 3438 nm earth; projections, crossings and
// cross-track distances use the nautical-mile-per-arc-minute sphere (10800/pi nm).
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <random>

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"
#include "fmcore/nav/geodesy.h"

namespace {

using GeographicLib::Geodesic;
using GeographicLib::Rhumb;

constexpr double kToRad = geo::kNavDegreeAngles.RadiansPerDegree();
constexpr double kArcMinuteRadius = 10800.0 / geo::kPiTo11Places;
constexpr int kSamples = 2000;

class SphereOracle : public ::testing::Test {
 protected:
  const Geodesic distanceSphere{3438.0, 0.0};
  const Geodesic arcSphere{kArcMinuteRadius, 0.0};
  const Rhumb rhumb{kArcMinuteRadius, 0.0};
  std::mt19937_64 rng{20240611};

  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  double Lat(double limit = 89.0) { return Uniform(-limit, limit); }
  double Lon() { return Uniform(-180.0, 180.0); }

  // Distance in nm between two positions on the arc-minute sphere.
  double Apart(double lat1, double lon1, double lat2, double lon2) const {
    double s = 0;
    arcSphere.Inverse(lat1, lon1, lat2, lon2, s);
    return s;
  }
};

double AngleDiffDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

TEST_F(SphereOracle, DistancesAndCourses) {
  for (int i = 0; i < kSamples; ++i) {
    const double lat1 = Lat(), lon1 = Lon(), lat2 = Lat(), lon2 = Lon();
    double s = 0, azi1 = 0, azi2 = 0;
    distanceSphere.Inverse(lat1, lon1, lat2, lon2, s, azi1, azi2);
    ASSERT_NEAR(GreatCircleDistance(lat1, lon1, lat2, lon2), s, 1e-4);
    float distance = 0, course = 0;
    DistanceAndCourse(lat1, lon1, lat2, lon2, distance, course);
    ASSERT_NEAR(distance, s, 2e-3);
    if (s > 1.0 && s < 3438.0 * geo::kPiTo11Places - 1.0) {
      ASSERT_LT(AngleDiffDeg(course / kToRad, azi1), 1e-3) << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
    }

    // The radian layer: west-positive longitudes, distance as an angle.
    double d = 0, c = 0;
    DistanceAndCourseRad(lat1 * kToRad, -lon1 * kToRad, lat2 * kToRad, -lon2 * kToRad, d, c);
    ASSERT_NEAR(d * 3438.0, s, 1e-4);
    if (s > 1.0 && s < 3438.0 * geo::kPiTo11Places - 1.0) {
      ASSERT_LT(AngleDiffDeg(c / kToRad, azi1), 1e-6);
    }
  }
}

TEST_F(SphereOracle, GreatCircleProjections) {
  for (int i = 0; i < kSamples; ++i) {
    const double lat = Lat(), lon = Lon(), course = Uniform(0, 360), nm = Uniform(0, 6000);
    double lat2 = 0, lon2 = 0;
    arcSphere.Direct(lat, lon, course, nm, lat2, lon2);
    double outLat = 0, outLon = 0;
    ProjectGreatCircle(lat, lon, nm, course, outLat, outLon);
    ASSERT_LT(Apart(outLat, outLon, lat2, lon2), 1e-6) << lat << " " << lon << " " << course << " " << nm;
    ASSERT_LE(std::fabs(outLon), 180.0);

    double radLat = 0, radLon = 0;
    ASSERT_TRUE(ProjectGreatCircleRad(lat * kToRad, -lon * kToRad, course * kToRad, nm / kArcMinuteRadius,
                                      radLat, radLon));
    ASSERT_LT(Apart(radLat / kToRad, -radLon / kToRad, lat2, lon2), 1e-6);
  }
}

TEST_F(SphereOracle, RhumbLineProjections) {
  for (int i = 0; i < kSamples; ++i) {
    const double lat = Lat(80), lon = Lon(), nm = Uniform(0, 2000);
    // Every fourth course runs exactly east or west, the formula's special branch.
    const double course = i % 4 == 0 ? (i % 8 == 0 ? 90.0 : 270.0) : Uniform(0, 360);
    double lat2 = 0, lon2 = 0;
    rhumb.Direct(lat, lon, course, nm, lat2, lon2);
    double outLat = 500, outLon = 500;
    ProjectRhumbLine(lat, lon, nm, course, outLat, outLon);
    if (std::isnan(lat2) || std::isnan(lon2)) {  // past a pole: no end point, nothing written
      ASSERT_EQ(outLat, 500);
      continue;
    }
    if (std::fabs(lat2) > 85) continue;
    ASSERT_LT(Apart(outLat, outLon, lat2, lon2), 1e-6) << lat << " " << lon << " " << course << " " << nm;
  }
}

// Near the south pole the Mercator term ln((1 + sin lat) / cos lat) cancelled to
// ln(0) and the longitude came out NaN; both poles, start and end, against the oracle.
TEST_F(SphereOracle, RhumbLinesNearThePoles) {
  struct Case {
    double lat, lon, nm, course;
  } cases[] = {
      {-89.9999999, 10, 60, 45},     {89.9999999, 10, 60, 225},    // starting beside a pole
      {-89.99999, -170, 100, 300},   {89.99999, 170, 100, 100},
      {-89.9999, 179.5, 30, 10},     {89.9999, -179.5, 30, 190},
      {-89.5, 20, 29.99999, 180},    {89.5, 20, 29.99999, 0},      // ending beside a pole
      {-89.5, 20, 29.99999, 200},    {89.5, -20, 29.99999, 340},
      {-89.0, 0, 59.9999, 175},      {89.0, 0, 59.9999, 5},
  };
  const Rhumb unitSphere{1.0, 0.0};
  constexpr double kTrueToRad = geo::kFullPiAngles.RadiansPerDegree();
  for (const Case& c : cases) {
    double lat2 = 0, lon2 = 0;
    rhumb.Direct(c.lat, c.lon, c.course, c.nm, lat2, lon2);
    double outLat = 500, outLon = 500;
    ProjectRhumbLine(c.lat, c.lon, c.nm, c.course, outLat, outLon);
    ASSERT_TRUE(std::isfinite(outLat) && std::isfinite(outLon)) << c.lat << " " << c.course;
    ASSERT_LE(std::fabs(outLon), 180.0);
    ASSERT_NEAR(outLat, lat2, 1e-9) << c.lat << " " << c.course;
    // The degree layer's pi puts a start 1e-7 degree off the pole 1e-13 radian
    // nearer to it, which turns the spiral a little: about 15 ft here.
    ASSERT_LT(Apart(outLat, outLon, lat2, lon2), 5e-3) << c.lat << " " << c.course;

    // The radian layer on its own, with exact conversions, to the oracle's precision.
    double radLat = 0, radLon = 0;
    ASSERT_TRUE(ProjectRhumbLineRad(c.lat * kTrueToRad, -c.lon * kTrueToRad, c.course * kTrueToRad,
                                    c.nm / kArcMinuteRadius, radLat, radLon));
    double unitLat = 0, unitLon = 0;
    unitSphere.Direct(c.lat, c.lon, c.course, c.nm / kArcMinuteRadius, unitLat, unitLon);
    ASSERT_TRUE(std::isfinite(radLat) && std::isfinite(radLon)) << c.lat << " " << c.course;
    ASSERT_LT(Apart(radLat / kTrueToRad, -radLon / kTrueToRad, unitLat, unitLon), 1e-5)
        << c.lat << " " << c.course;
  }

  // Runway-derived points share the projection: 8000 ft from a threshold beside the
  // south pole on magnetic 090, turned true with the FMC's variation there.
  const double variation = RadToDeg(MagneticVariation(DegToRad(-89.9999999), DegToRad(10.0), 0.0,
                                                      JulianDay(89, 1, 1), IGRF_1995, nullptr));
  const double trueCourse = std::fmod(90.0 + variation + 360.0, 360.0);
  double lat2 = 0, lon2 = 0;
  rhumb.Direct(-89.9999999, 10, trueCourse, 8000 * 0.00016458, lat2, lon2);
  double rwyLat = 500, rwyLon = 500;
  ProjectRhumbLineMagnetic(-89.9999999, 10, 8000, 90, rwyLat, rwyLon);
  ASSERT_TRUE(std::isfinite(rwyLat) && std::isfinite(rwyLon));
  EXPECT_LT(Apart(rwyLat, rwyLon, lat2, lon2), 5e-3);
}

TEST_F(SphereOracle, CourseCrossings) {
  int checked = 0;
  for (int i = 0; i < kSamples; ++i) {
    // A crossing X and two points that look at it along different courses.
    const double xLat = Lat(70), xLon = Lon();
    const double a1 = Uniform(0, 360);
    const double a2 = a1 + Uniform(20, 160) * (i % 2 ? 1 : -1);
    const double s1 = Uniform(20, 650), s2 = Uniform(20, 650);
    double lat1, lon1, back1, lat2, lon2, back2;
    distanceSphere.Direct(xLat, xLon, a1, s1, lat1, lon1, back1);
    distanceSphere.Direct(xLat, xLon, a2, s2, lat2, lon2, back2);
    double outLat = 0, outLon = 0, distance = 0;
    ASSERT_EQ(IntersectCourses(lat1, lon1, lat2, lon2, back1 + 180, back2 + 180, outLat, outLon, distance), 1);
    ASSERT_LT(Apart(outLat, outLon, xLat, xLon), 1e-4);
    ASSERT_NEAR(distance, s1, 2e-3);
    ++checked;
  }
  EXPECT_EQ(checked, kSamples);
}

TEST_F(SphereOracle, GreatCircleCrossings) {
  for (int i = 0; i < kSamples; ++i) {
    const double xLat = Lat(), xLon = Lon();
    const double alpha = Uniform(0, 360), beta = alpha + Uniform(10, 170);
    const bool straddles = i % 3 != 0;  // X between a and b, or beyond b
    double aLat, aLon, bLat, bLon, cLat, cLon, dLat, dLon;
    arcSphere.Direct(xLat, xLon, alpha, Uniform(5, 3000), aLat, aLon);
    arcSphere.Direct(xLat, xLon, straddles ? alpha + 180 : alpha, Uniform(5, 3000), bLat, bLon);
    arcSphere.Direct(xLat, xLon, beta, Uniform(5, 3000), cLat, cLon);
    arcSphere.Direct(xLat, xLon, beta + 180, Uniform(5, 3000), dLat, dLon);
    double outLat = 0, outLon = 0;
    const int result = IntersectGreatCircles(aLat * kToRad, -aLon * kToRad, bLat * kToRad, -bLon * kToRad,
                                             cLat * kToRad, -cLon * kToRad, dLat * kToRad, -dLon * kToRad,
                                             outLat, outLon);
    ASSERT_EQ(result, straddles ? 1 : 0) << i;
    // Either way the answer is X: the crossing, or the candidate nearer a.
    ASSERT_LT(Apart(outLat / kToRad, -outLon / kToRad, xLat, xLon), 1e-6);
  }
}

TEST_F(SphereOracle, GreatCircleAndDistanceCircle) {
  for (int i = 0; i < kSamples; ++i) {
    // The circle's centre lies m off the great circle abeam F; the crossings
    // lie x either way from F, so cos(r) = cos(m) cos(x).
    const double fLat = Lat(80), fLon = Lon(), alpha = Uniform(0, 360);
    const double m = Uniform(0, 1500), x = Uniform(1, 1500);
    double cLat, cLon, aLat, aLon, bLat, bLon, p1Lat, p1Lon, p2Lat, p2Lon, unusedAzi;
    arcSphere.Direct(fLat, fLon, alpha + 90, m, cLat, cLon);
    arcSphere.Direct(fLat, fLon, alpha, Uniform(10, 2000), aLat, aLon);
    arcSphere.Direct(fLat, fLon, alpha + 180, Uniform(10, 2000), bLat, bLon);
    arcSphere.Direct(fLat, fLon, alpha, x, p1Lat, p1Lon, unusedAzi);
    arcSphere.Direct(fLat, fLon, alpha + 180, x, p2Lat, p2Lon, unusedAzi);
    const double r = std::acos(std::cos(m / kArcMinuteRadius) * std::cos(x / kArcMinuteRadius));
    double o1Lat, o1Lon, o2Lat, o2Lon;
    ASSERT_EQ(IntersectGreatCircleAndCircle(aLat * kToRad, -aLon * kToRad, bLat * kToRad, -bLon * kToRad,
                                            cLat * kToRad, -cLon * kToRad, r, o1Lat, o1Lon, o2Lat, o2Lon),
              2);
    const double q1Lat = o1Lat / kToRad, q1Lon = -o1Lon / kToRad;
    const double q2Lat = o2Lat / kToRad, q2Lon = -o2Lon / kToRad;
    const bool direct = Apart(q1Lat, q1Lon, p1Lat, p1Lon) < 1e-5 && Apart(q2Lat, q2Lon, p2Lat, p2Lon) < 1e-5;
    const bool swapped = Apart(q1Lat, q1Lon, p2Lat, p2Lon) < 1e-5 && Apart(q2Lat, q2Lon, p1Lat, p1Lon) < 1e-5;
    ASSERT_TRUE(direct || swapped) << i;
    // The first output is the one that lies westwards of F (course 180..360).
    double s, aziFirst;
    arcSphere.Inverse(fLat, fLon, q1Lat, q1Lon, s, aziFirst);
    ASSERT_LT(aziFirst, 0.0 + 1e-9) << i;
  }
}

TEST_F(SphereOracle, CrossTrackDistances) {
  for (int i = 0; i < kSamples; ++i) {
    const double aLat = Lat(70), aLon = Lon(), lineCourse = Uniform(0, 360);
    const double along = Uniform(1, 800), off = Uniform(-100, 100);
    double fLat, fLon, fAzi, pLat, pLon;
    arcSphere.Direct(aLat, aLon, lineCourse, along, fLat, fLon, fAzi);
    arcSphere.Direct(fLat, fLon, fAzi + 90, off, pLat, pLon);  // negative: to the left
    double s, azi1, azi2;
    arcSphere.Inverse(aLat, aLon, pLat, pLon, s, azi1, azi2);
    const double xtk = CrossTrackDistance(static_cast<float>(azi1 * kToRad),
                                          static_cast<float>(lineCourse * kToRad), s);
    ASSERT_NEAR(xtk, off, 2e-3) << i;
  }
}

}  // namespace
