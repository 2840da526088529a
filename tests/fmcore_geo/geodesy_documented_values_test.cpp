// The documented figures of the navigation maths.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/angle_units.h"
#include "fmcore/nav/geodesy.h"

namespace {

// Courses come back in radians, so they are turned into degrees with the navigation layer's own
// angle constants, not full-precision pi.
constexpr double kRadToDeg = geo::kNavDegreeAngles.DegreesPerRadian();

// Both outputs start at -1, so a course left unwritten would come out near -57.3 and fail the
// callers' checks.
double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  float distance = -1, course = -1;
  DistanceAndCourse(lat1, lon1, lat2, lon2, distance, course);
  return course * kRadToDeg;
}

TEST(GeodesyDocumented, OneDegreeOfLongitudeAtTheEquator) {
  // One degree is 60.0044 nm rather than 60 because distances use a radius of 3438 nm, slightly
  // above 10800/pi (about 3437.75).
  EXPECT_NEAR(GreatCircleDistance(0, 0, 0, 1), 60.0044, 5e-5);
  EXPECT_NEAR(GreatCircleDistance(0, 0, 0, 1), 3438 * 3.14159265359 / 180, 1e-9);
}

TEST(GeodesyDocumented, CoursesToTheFourNeighbours) {
  struct Case { double lat, lon, courseDeg; };
  // Due north is expected as 360. The comparison below does not wrap, so a course of 0 would fail.
  const Case cases[] = {{0, 1, 90}, {1, 0, 360}, {-1, 0, 180}, {0, -1, 270}};
  for (const Case& c : cases) {
    float distance = 0, course = 0;
    DistanceAndCourse(0, 0, c.lat, c.lon, distance, course);
    EXPECT_NEAR(course * kRadToDeg, c.courseDeg, 1e-4) << c.lat << "/" << c.lon;
    EXPECT_NEAR(distance, 60.0044, 1e-3);
  }
}

TEST(GeodesyDocumented, SeattleToLondon) {
  float distance = 0, course = 0;
  DistanceAndCourse(47.45, -122.31, 51.47, -0.45, distance, course);
  // A float near 4156 has steps of about 0.0005, hence the looser tolerance than for the double
  // result below.
  EXPECT_NEAR(distance, 4156.57, 0.005);
  EXPECT_NEAR(course * kRadToDeg, 34.45, 0.005);
  EXPECT_NEAR(GreatCircleDistance(47.45, -122.31, 51.47, -0.45), 4156.572, 0.001);
}

TEST(GeodesyDocumented, EqualPositions) {
  for (double lat : {-60.0, 0.0, 12.5, 80.0}) {
    EXPECT_EQ(GreatCircleDistance(lat, 33.3, lat, 33.3), 0.0);
    float distance = -1, course = -1;
    DistanceAndCourse(lat, 33.3, lat, 33.3, distance, course);
    EXPECT_EQ(distance, 0.0f);
    // Equal positions have no direction, yet the course is still written, as pi.
    EXPECT_FLOAT_EQ(course, 3.14159265359f);
  }
}

TEST(GeodesyDocumented, DueNorthIsTwoPiAndDueSouthPi) {
  // The last start reaches the south pole exactly on its southward leg: -89.5 - 0.5 = -90.
  const double starts[][2] = {{0, 0}, {-45, 170}, {30, -100}, {89, 5}, {-89.5, -179}};
  for (const auto& s : starts) {
    float distance = 0, north = 0, south = 0;
    DistanceAndCourse(s[0], s[1], s[0] + 0.5, s[1], distance, north);
    DistanceAndCourse(s[0], s[1], s[0] - 0.5, s[1], distance, south);
    EXPECT_EQ(north, 6.2831855f) << s[0];
    EXPECT_FLOAT_EQ(south, 3.14159265359f) << s[0];
  }
}

TEST(GeodesyDocumented, FromThePoles) {
  const double destinations[][2] = {{0, 0}, {45, 90}, {-30, -120}, {10, 179.9}};
  for (const auto& d : destinations) {
    EXPECT_NEAR(CourseDeg(90, 0, d[0], d[1]), 180.0, 1e-4);
    EXPECT_EQ(CourseDeg(-90, 0, d[0], d[1]), 0.0);
  }
}

TEST(GeodesyDocumented, ProjectionEastwardsAcrossTheAntimeridian) {
  double lat = 0, lon = 0;
  // Projections count 60 nm per degree, so 120 nm east of 179 is 181, which wraps to -179. At 40N
  // the same distance spans about 2.6 degrees of longitude.
  ProjectGreatCircle(0, 179, 120, 90, lat, lon);
  EXPECT_NEAR(lon, -179.0, 1e-9);
  EXPECT_NEAR(lat, 0.0, 1e-9);
  ProjectGreatCircle(40, 179, 120, 90, lat, lon);
  EXPECT_LT(lon, -178.0);
  EXPECT_GT(lon, -179.0);
}

// The crossing lies `d1` nm from point 1 and `d2` nm from point 2.
int CrossingAt(double d1, double d2, double& distance) {
  const double crossLat = 10, crossLon = 20;
  double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
  // Both points are laid out from the crossing, then the courses back to it are computed, since a
  // great circle's course changes along the way.
  ProjectGreatCircle(crossLat, crossLon, d1, 200, lat1, lon1);
  ProjectGreatCircle(crossLat, crossLon, d2, 100, lat2, lon2);
  float unused = 0, c1 = 0, c2 = 0;
  DistanceAndCourse(lat1, lon1, crossLat, crossLon, unused, c1);
  DistanceAndCourse(lat2, lon2, crossLat, crossLon, unused, c2);
  double lat = 0, lon = 0;
  return IntersectCourses(lat1, lon1, lat2, lon2, c1 * kRadToDeg, c2 * kRadToDeg, lat, lon,
                          distance);
}

TEST(GeodesyDocumented, IntersectCoursesStopsAt700Nm) {
  double distance = 0;
  // The limit holds for each point separately, so either leg at 701 nm is enough to give 0.
  EXPECT_EQ(CrossingAt(701, 100, distance), 0);
  EXPECT_EQ(CrossingAt(100, 701, distance), 0);
  EXPECT_EQ(CrossingAt(699, 100, distance), 1);
  // The leg was projected at 60 nm per degree but is measured on the 3438 nm radius, so 699 reads
  // as about 699.05.
  EXPECT_NEAR(distance, 699 * 3438 / (10800 / 3.14159265359), 0.01);
  EXPECT_EQ(CrossingAt(100, 699, distance), 1);
}

TEST(GeodesyDocumented, CourseCircleInsideTheCircleNeverReached) {
  double lat = 7, lon = 7;
  // Leg well north of the fix: radius smaller than both ends and the midpoint.
  EXPECT_EQ(IntersectCourseCircle(2, -1, 2, 1, 0, 0, 30, lat, lon), 0);
  // Radius between the end distances: the crossing lies on the circle.
  ASSERT_EQ(IntersectCourseCircle(0, 0.1, 0, 2, 0, 0, 60, lat, lon), 1);
  EXPECT_NEAR(GreatCircleDistance(lat, lon, 0, 0), 60 * 3438 / (10800 / 3.14159265359), 1e-6);
  EXPECT_GT(lon, 0.0);  // ahead of point 1, not behind it
  // Both ends outside, the midpoint inside.
  ASSERT_EQ(IntersectCourseCircle(0.2, -2, 0.2, 2, 0, 0, 30, lat, lon), 1);
  EXPECT_NEAR(GreatCircleDistance(lat, lon, 0, 0), 30 * 3438 / (10800 / 3.14159265359), 1e-6);
  // The great circle between two points at 0.2N bulges slightly polewards, to about 0.2001, so the
  // latitude is only approximate.
  EXPECT_NEAR(lat, 0.2, 1e-3);
}

}  // namespace
