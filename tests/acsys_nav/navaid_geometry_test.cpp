// Distance and bearing to a station, and the latitude search over sorted arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acsys/nav/navaid_distance_bearing.h"
#include "common/geo/angle_units.h"
#include "common/geo/latitude_band.h"

namespace {

struct BearingCase {
  const char* what;
  double lat1, lon1, lat2, lon2, magVar;
  double distanceNm, bearingRad;
};

TEST(NavaidDistanceBearing, DistancesAndBearingsOfTheDocumentedCases) {
  const BearingCase cases[] = {
      // One degree of latitude is 60 nm (3438 nm x pi / 180).
      {"due north", 47.0, -122.0, 48.0, -122.0, 0.0, 60.0, 2.0 * geo::kPiTo9Places},
      {"due south", 47.0, -122.0, 46.0, -122.0, 0.0, 60.0, geo::kPiTo9Places},
      {"east on the equator", 0.0, 10.0, 0.0, 11.0, 0.0, 60.0, geo::kPiTo9Places / 2.0},
      {"west on the equator", 0.0, 10.0, 0.0, 9.0, 0.0, 60.0, 3.0 * geo::kPiTo9Places / 2.0},
      {"magnetic: true less the variation", 0.0, 10.0, 0.0, 11.0, 20.0, 60.0,
       geo::kPiTo9Places / 2.0 - geo::kAircraftAngles.ToRadians(20.0)},
      // At a pole every station lies south (north pole) or north (south pole).
      {"north pole", 90.0, 0.0, 80.0, 45.0, 0.0, 600.0, geo::kPiTo9Places},
      {"south pole", -90.0, 0.0, -80.0, -120.0, 0.0, 600.0, 0.0},
      // A station at the aircraft's own position keeps the same-meridian bearing.
      {"own position", 47.0, -122.0, 47.0, -122.0, 0.0, 0.0, geo::kPiTo9Places},
  };
  for (const BearingCase& c : cases) {
    double d = -1.0;
    double b = -1.0;
    acsys::NavaidDistanceBearing(c.lat1, c.lon1, c.lat2, c.lon2, c.magVar, &d, &b);
    EXPECT_NEAR(d, c.distanceNm, 0.1) << c.what;
    EXPECT_NEAR(b, c.bearingRad, 1e-5) << c.what;
  }
}

// Divisions by a zero sine of the central angle gave NaN.
TEST(NavaidDistanceBearing, TheAntipodeGivesFiniteValues) {
  double d = 0.0;
  double b = 0.0;
  acsys::NavaidDistanceBearing(10.0, 20.0, -10.0, -160.0, 0.0, &d, &b);
  EXPECT_NEAR(d, 3438.0 * geo::kPiTo9Places, 0.01);
  EXPECT_TRUE(std::isfinite(b));
  EXPECT_GE(b, 0.0);
  EXPECT_LE(b, 2.0 * geo::kPiTo9Places);
}

TEST(CompareLatitude, EqualWithinThreeDegrees) {
  const struct {
    float key, element;
    int result;
  } cases[] = {{47.0f, 50.5f, -1}, {47.0f, 49.9f, 0}, {47.0f, 44.1f, 0}, {47.0f, 43.5f, 1}, {-80.0f, -80.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(CompareLatitude(&c.key, &c.element), c.result) << c.key << " " << c.element;
}

TEST(LatitudeBandStart, FindsTheLowestEntryOfTheBand) {
  const std::vector<float> lats = {10.0f, 20.0f, 44.0f, 45.0f, 46.0f, 47.0f, 49.5f, 51.0f, 60.0f};
  const struct {
    float key;
    double tolerance;
    int first;
  } cases[] = {
      {47.0f, 3.0, 2},  {10.0f, 3.0, 0},  {60.5f, 3.0, 8}, {30.0f, 3.0, -1},
      {47.0f, 0.5, 5},  {52.0f, 0.5, -1}, {-5.0f, 20.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LatitudeBandStart(lats.data(), static_cast<int>(lats.size()), c.key, c.tolerance), c.first)
        << c.key << " within " << c.tolerance;
  }
  EXPECT_EQ(LatitudeBandStart(nullptr, 0, 47.0f, 3.0), -1);
}

}  // namespace
