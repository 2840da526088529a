// Inputs at the edges of the formulas: nearly equal and nearly antipodal
// points, poles, degenerate great circles.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/geo/angle_units.h"
#include "fmcore/nav/geodesy.h"

namespace {

constexpr double kRobustToRad = geo::kNavDegreeAngles.RadiansPerDegree();

struct PointPair { double lat1, lon1, lat2, lon2; };

// Pairs that differ by a few ulps up to a few micro-degrees, directly or from
// the antipode.
std::vector<PointPair> NearDegeneratePairs(bool antipodal) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-179.9, 179.9), exponent(-15, -5);
  std::vector<PointPair> pairs;
  for (int i = 0; i < 20000; ++i) {
    const double la = lat(rng), lo = lon(rng);
    const double dLat = (i % 3 == 0 ? 0.0 : std::pow(10.0, exponent(rng))) * (i % 2 ? 1 : -1);
    const double dLon = (i % 5 == 0 ? 0.0 : std::pow(10.0, exponent(rng)));
    if (antipodal)
      pairs.push_back({la, lo, -la + dLat, (lo > 0 ? lo - 180 : lo + 180) + dLon});
    else
      pairs.push_back({la, lo, la + dLat, lo + dLon});
  }
  return pairs;
}

class NearDegenerate : public ::testing::TestWithParam<bool> {};

TEST_P(NearDegenerate, DistancesAndCoursesStayNumbers) {
  for (const PointPair& p : NearDegeneratePairs(GetParam())) {
    const double gcd = GreatCircleDistance(p.lat1, p.lon1, p.lat2, p.lon2);
    ASSERT_TRUE(std::isfinite(gcd));
    float distance = 0, course = 0;
    DistanceAndCourse(p.lat1, p.lon1, p.lat2, p.lon2, distance, course);
    ASSERT_TRUE(std::isfinite(distance) && std::isfinite(course))
        << p.lat1 << " " << p.lon1 << " " << p.lat2 << " " << p.lon2;
    ASSERT_GE(course, 0.0f);
    ASSERT_LE(course, 6.2831855f);
    double d = 0, c = 0;
    DistanceAndCourseRad(p.lat1 * kRobustToRad, -p.lon1 * kRobustToRad, p.lat2 * kRobustToRad, -p.lon2 * kRobustToRad, d, c);
    ASSERT_TRUE(std::isfinite(d) && std::isfinite(c));
    if (GetParam()) { ASSERT_NEAR(gcd, 3438 * 3.14159265359, 0.01); }
    else ASSERT_LT(gcd, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(EqualAndAntipodal, NearDegenerate, ::testing::Values(false, true));

TEST(GeodesyRobustness, TangentCircleJustOutsideTheTolerance) {
  // A great circle (the equator) and circles a hair larger than tangent.
  for (double m : {1e-3, 1e-2, 0.1, 0.5}) {
    for (int k = 0; k <= 60; ++k) {
      double lat1 = 9, lon1 = 9, lat2 = 9, lon2 = 9;
      const int n = IntersectGreatCircleAndCircle(0, 0, 0, 1, m, 0, m + k * 1e-16 * 50, lat1, lon1, lat2, lon2);
      ASSERT_GE(n, 1) << m << " " << k;
      ASSERT_TRUE(std::isfinite(lat1) && std::isfinite(lon1) && std::isfinite(lat2) && std::isfinite(lon2))
          << m << " " << k;
      ASSERT_NEAR(lat1, 0.0, 1e-12);
      ASSERT_NEAR(lon1, 0.0, 1e-6);
    }
  }
}

TEST(GeodesyRobustness, TangentAndMissingCircles) {
  double lat1 = 9, lon1 = 9, lat2 = 9, lon2 = 9;
  EXPECT_EQ(IntersectGreatCircleAndCircle(0, 0, 0, 1, 0.3, 0, 0.3, lat1, lon1, lat2, lon2), 1);
  EXPECT_NEAR(lat1, 0.0, 1e-15);
  EXPECT_NEAR(lon1, 0.0, 1e-15);
  EXPECT_EQ(lat2, lat1);
  EXPECT_EQ(lon2, lon1);
  EXPECT_EQ(IntersectGreatCircleAndCircle(0, 0, 0, 1, 0.3, 0, 0.29, lat1, lon1, lat2, lon2), 0);
  // Reaching round to the far side: the antipode of the nearest point.
  EXPECT_EQ(IntersectGreatCircleAndCircle(0, 0, 0, 1, 0.3, 0, 3.141592653589793 - 0.3, lat1, lon1, lat2, lon2), 1);
  EXPECT_NEAR(std::fabs(lon1), 3.141592653589793, 1e-12);
  EXPECT_EQ(IntersectGreatCircleAndCircle(0, 0, 0, 1, 0.3, 0, 3.0, lat1, lon1, lat2, lon2), 0);
}

TEST(GeodesyRobustness, NearestPointOnACircleThroughThePole) {
  // The meridian circle through the north pole, centre just beyond the pole:
  // the nearest point is the pole itself, the crossings lie either side of it.
  const double halfPi = 1.5707963267948966;
  double lat1 = 9, lon1 = 9, lat2 = 9, lon2 = 9;
  const int n = IntersectGreatCircleAndCircle(0.2, 0.4, 0.5, 0.4, halfPi - 1e-9, 0.4 + halfPi, 0.1,
                                              lat1, lon1, lat2, lon2);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(lat1, halfPi - 0.1, 1e-6);
  EXPECT_NEAR(lat2, halfPi - 0.1, 1e-6);
  EXPECT_GT(std::fabs(std::remainder(lon1 - lon2, 2 * 3.141592653589793)), 3.0);
}

TEST(GeodesyRobustness, DegenerateGreatCirclesGiveNoCrossing) {
  double lat = 7, lon = 7;
  // The same great circle twice.
  EXPECT_EQ(IntersectGreatCircles(0, 0, 0, 0.5, 0, 0.1, 0, 0.9, lat, lon), 0);
  // A pair of equal points spans no great circle.
  EXPECT_EQ(IntersectGreatCircles(0.2, 0.2, 0.2, 0.2, 0, 0.1, 0.3, 0.1, lat, lon), 0);
  EXPECT_EQ(lat, 7);
  EXPECT_EQ(lon, 7);
  EXPECT_EQ(NearestPointOnGreatCircle(0.2, 0.2, 0.2, 0.2, 0.0, 0.0, lat, lon), 0);
}

TEST(GeodesyRobustness, ArcContainsPoint) {
  struct Case { double aLat, aLon, bLat, bLon, pLat, pLon; int expected; };
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0.5, 1},    // between
      {0, 0, 0, 1, 0, 1.5, -1},   // beyond b
      {0, 0, 0, 1, 0, -0.5, -1},  // before a
      {0, 0, 0, 1, 0.1, 0.5, 0},  // off the circle
      {0, 0, 0, 1, 0, 0, 1},      // an end point
  };
  for (const Case& c : cases) {
    UnitVector a = MakeUnitVector(c.aLat, c.aLon), b = MakeUnitVector(c.bLat, c.bLon);
    UnitVector p = MakeUnitVector(c.pLat, c.pLon);
    p = {p.x * 3, p.y * 3, p.z * 3};  // normalised in place
    EXPECT_EQ(ArcContainsPoint(a, b, p), c.expected) << c.pLat << " " << c.pLon;
    EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0, 1e-15);
  }
  UnitVector zero{0, 0, 0}, a = MakeUnitVector(0, 0), b = MakeUnitVector(0, 1);
  EXPECT_EQ(ArcContainsPoint(a, b, zero), 0);
}

TEST(GeodesyRobustness, UnitVectorRoundTrip) {
  for (double lat : {-1.5, -0.3, 0.0, 0.7, 1.5})
    for (double lon : {-3.0, -1.0, 0.0, 2.0, 3.1}) {
      double outLat = 0, outLon = 0;
      UnitVectorToLatLon(MakeUnitVector(lat, lon), outLat, outLon);
      EXPECT_NEAR(outLat, lat, 1e-14);
      EXPECT_NEAR(outLon, lon, 1e-14);
    }
  double lat = 0, lon = 5;
  UnitVectorToLatLon({0, 0, -2}, lat, lon);
  EXPECT_EQ(lat, -1.5707963267948966);
  EXPECT_EQ(lon, 0.0);
}

TEST(GeodesyRobustness, ProjectionsFromAPoleWriteNothing) {
  double lat = 11, lon = 22;
  EXPECT_FALSE(ProjectGreatCircleRad(1.5707963267948966, 0.3, 1.0, 0.1, lat, lon));
  EXPECT_FALSE(ProjectRhumbLineRad(-1.5707963267948966, 0.3, 1.0, 0.1, lat, lon));
  ProjectRhumbLine(90, 10, 60, 180, lat, lon);
  EXPECT_EQ(lat, 11);
  EXPECT_EQ(lon, 22);
}

TEST(GeodesyRobustness, RhumbLineIntoThePoleWritesNothing) {
  double lat = 11, lon = 22;
  // 80N heading 045 for 1200 nm would pass the pole.
  ProjectRhumbLine(80, 10, 1200, 45, lat, lon);
  EXPECT_EQ(lat, 11);
  EXPECT_EQ(lon, 22);
  // Due north straight through it likewise gives nothing.
  ProjectRhumbLine(80, 10, 1200, 0, lat, lon);
  EXPECT_EQ(lat, 11);
  ProjectRhumbLine(80, 10, 300, 45, lat, lon);
  EXPECT_GT(lat, 83.0);
  EXPECT_LT(lat, 90.0);
}

TEST(GeodesyRobustness, RadialsAlongTheLineOrParallelDoNotCross) {
  double lat = 0, lon = 0, distance = 0;
  // Both courses along the line between the points.
  EXPECT_EQ(IntersectCourses(0, 0, 0, 1, 90, 90, lat, lon, distance), 0);
  EXPECT_EQ(IntersectCourses(0, 0, 0, 1, 90, 270, lat, lon, distance), 0);
  // Parallel courses north from two points on the equator.
  EXPECT_EQ(IntersectCourses(0, 0, 0, 1, 0, 0, lat, lon, distance), 0);
  // From a pole no crossing is reported as found.
  double rLat = 3, rLon = 3;
  EXPECT_EQ(IntersectRadialsRad(1.5707963267948966, 0, 1.0, 0.5, 0.2, 4.0, rLat, rLon), 0);
}

TEST(GeodesyRobustness, MagneticRhumbLineUsesTheFmcVariation) {
  // 1 nm (6076.1 ft) from Seattle on magnetic 000 goes out on true 019.93.
  struct Case { double magnetic, trueCourse; };
  const Case cases[] = {{0, 19.93}, {350, 9.93}, {180, 199.93}};
  for (const Case& c : cases) {
    double lat = 0, lon = 0;
    ProjectRhumbLineMagnetic(47.45, -122.31, 6076.1, c.magnetic, lat, lon);
    float distance = 0, course = 0;
    DistanceAndCourse(47.45, -122.31, lat, lon, distance, course);
    EXPECT_NEAR(distance, 6076.1 * 0.00016458 * 3438 / (10800 / 3.14159265359), 1e-4);
    EXPECT_NEAR(course * 180 / 3.14159265359, c.trueCourse, 0.01) << c.magnetic;
  }
}

}  // namespace
