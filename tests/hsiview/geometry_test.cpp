// The display's navigation arithmetic: the variation grid file and its lookup,
// distance and bearing, projection, course deviation and the latitude band.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "common/geo/pi_constants.h"
#include "host/win/host.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/geometry/mag_var_grid.h"
#include "tests/support/mag_dec_file.h"
#include "tests/support/sim_folder.h"

namespace {

// Every cell its own value: latitude x 360 + file longitude, so a transposed
// row or column, or a south/north or east/west mix-up, reads another value.
int16_t CodedValue(int lat, int k) { return static_cast<int16_t>(lat * 360 + k); }
// The file longitude of longitude lon.
int K(int lon) { return (lon + 360) % 360; }
double Coded(int lat, int lon) { return CodedValue(lat, K(lon)) * 0.0055; }

MagVarGrid CodedGrid() {
  const auto bytes = avtest::MakeMagDecFile(CodedValue);
  MagVarGrid grid;
  EXPECT_TRUE(DecodeMagDec(bytes, grid));
  return grid;
}

int16_t Thousand(int, int) { return 1000; }
int16_t MinusThousand(int, int) { return -1000; }

TEST(MagVarGridTest, StoredValuesReadInUnitsOfFiftyFiveTenThousandths) {
  MagVarGrid east, west;
  ASSERT_TRUE(DecodeMagDec(avtest::MakeMagDecFile(Thousand), east));
  ASSERT_TRUE(DecodeMagDec(avtest::MakeMagDecFile(MinusThousand), west));
  EXPECT_NEAR(LookupMagVar(east, 47.5, -122.3), 5.5, 1e-9);
  EXPECT_NEAR(LookupMagVar(west, -33.2, 151.0), -5.5, 1e-9);
}

TEST(MagVarGridTest, LookupInterpolatesTheCodedGridAndClampsAtItsEdges) {
  const MagVarGrid grid = CodedGrid();
  struct Case {
    double lat, lon, expected;
    const char* what;
  } cases[] = {
      {10, 20, Coded(10, 20), "a grid point"},
      {10.5, 20, (Coded(10, 20) + Coded(11, 20)) / 2, "half way to the next latitude"},
      {89.5, 20, (Coded(89, 20) + Coded(90, 20)) / 2, "between the rows of 89 and 90"},
      {95, 20, Coded(89, 20) + (Coded(90, 20) - Coded(89, 20)) * 0.99999, "beyond the pole, clamped"},
      {10, 179.5, (Coded(10, 179) + Coded(10, -180)) / 2, "across the antimeridian"},
      {10, 180, Coded(10, 179) + (Coded(10, -180) - Coded(10, 179)) * 0.99999, "at 180, clamped"},
      {10, -100, Coded(10, -100), "a western longitude"},
      {-45, 0, Coded(-45, 0), "a southern latitude at Greenwich"},
  };
  for (const Case& c : cases) EXPECT_NEAR(LookupMagVar(grid, c.lat, c.lon), c.expected, 1e-6) << c.what;
}

// A NaN position used to index outside the grid.
TEST(MagVarGridTest, NonFinitePositionReadsNoCell) {
  const MagVarGrid grid = CodedGrid();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(LookupMagVar(grid, nan, 20), 0.0);
  EXPECT_EQ(LookupMagVar(grid, 10, nan), 0.0);
  EXPECT_NEAR(LookupMagVar(grid, std::numeric_limits<double>::infinity(), 20),
              Coded(89, 20) + (Coded(90, 20) - Coded(89, 20)) * 0.99999, 1e-6);
}

class MagVarFileTest : public ::testing::Test {
 protected:
  void SetUp() override { root_.MakeCurrent(); }
  void Write(const std::vector<uint8_t>& bytes) {
    const auto folder = root_.Path() / "Scenery" / "BASE" / "Scenery";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "magdec.bgl", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  avtest::TempSimFolder root_{"magdec"};
};

TEST_F(MagVarFileTest, WholeFileLoadsShortOrMissingFileDoesNot) {
  MagVarGrid grid;
  EXPECT_FALSE(LoadMagVarGrid(grid)) << "no file";
  EXPECT_FALSE(grid.loaded);
  auto bytes = avtest::MakeMagDecFile(CodedValue);
  bytes.resize(bytes.size() - 1);
  Write(bytes);
  EXPECT_FALSE(LoadMagVarGrid(grid)) << "one byte short";
  Write(avtest::MakeMagDecFile(CodedValue));
  ASSERT_TRUE(LoadMagVarGrid(grid));
  EXPECT_NEAR(LookupMagVar(grid, -30, -70), Coded(-30, -70), 1e-9);
}

TEST(DisplayGeometryTest, DistancesAndTrueBearings) {
  struct Case {
    double lat1, lon1, lat2, lon2, distance, bearing;
    const char* what;
  } cases[] = {
      {0, 0, 1, 0, 60.0041, 6.2831855, "one degree north"},
      {0, 0, 0, 1, 60.0041, geo::kPiTo9Places / 2, "one degree east"},
      {90, 0, 89, 30, 60.0041, 3.1415927, "from the north pole"},
      {0, 0, 0, 180, geo::kPiTo9Places * 3438, -1, "antipodes: half the circumference"},
  };
  for (const Case& c : cases) {
    double d = 0, b = 0;
    DistanceAndTrueBearing(c.lat1, c.lon1, c.lat2, c.lon2, &d, &b);
    EXPECT_NEAR(d, c.distance, 1e-3) << c.what;
    if (c.bearing >= 0) {
      EXPECT_NEAR(b, c.bearing, 1e-6) << c.what;
    }
  }
}

TEST(DisplayGeometryTest, MagneticBearingSubtractsTheVariationAtTheFirstPosition) {
  MagVarGrid grid;
  ASSERT_TRUE(DecodeMagDec(avtest::MakeMagDecFile(Thousand), grid));
  VariationSource variation(grid);
  float d = 0, b = 0;
  DistanceAndMagneticBearing(variation, 0, 0, 0, 1, &d, &b);
  EXPECT_NEAR(b, geo::kPiTo9Places / 2 - 5.5 * geo::kPiTo9Places / 180, 1e-5);
}

// Without the grid every symbol of a frame is measured from the map centre:
// the geomagnetic model runs once for it, with the same result each time.
TEST(DisplayGeometryTest, ModelVariationIsComputedOncePerPosition) {
  MagVarGrid none;
  VariationSource variation(none);
  float d1 = 0, b1 = 0, d2 = 0, b2 = 0;
  DistanceAndMagneticBearing(variation, 47, -122, 47.5, -122, &d1, &b1);
  DistanceAndMagneticBearing(variation, 47, -122, 47.5, -122, &d2, &b2);
  EXPECT_EQ(b1, b2);
  float d3 = 0, b3 = 0;
  DistanceAndMagneticBearing(variation, 47, -122, 46.5, -121, &d3, &b3);
  EXPECT_EQ(variation.ModelEvaluations(), 1);
  // The model gives an easterly variation near Seattle: the magnetic bearing of north lies west of 2 pi.
  EXPECT_LT(b1, 6.2831855f - 0.1f);
  EXPECT_GT(b1, 6.2831855f - 0.5f);
}

// Rounding could make the haversine's a slightly negative or above 1; the
// distance then stays finite and whole.
TEST(DisplayGeometryTest, AntipodalDistanceIsHalfTheCircumference) {
  double d = 0, b = 0;
  // Here the haversine's a comes out as 1 + 2e-16.
  DistanceAndTrueBearing(46.7, -179.2, -46.7, 0.8, &d, &b);
  EXPECT_NEAR(d, geo::kPiTo9Places * 3438, 0.01);
  EXPECT_TRUE(std::isfinite(b));
}

// The truncated remainder of the projection left longitudes beyond 180.
TEST(DisplayGeometryTest, ProjectionAcrossTheAntimeridianStaysWithinHalfACircle) {
  struct Case {
    double lat, lon, distance, course, lat2, lon2;
  } cases[] = {
      {0, 179.5, 60, 90, 0, -179.5},
      {0, -179.5, 60, 270, 0, 179.5},
      {0, 0, 60, 0, 1, 0},
      {10, 20, 0, 45, 10, 20},
  };
  for (const Case& c : cases) {
    double lat2 = 0, lon2 = 0;
    ProjectPosition(c.lat, c.lon, c.distance, c.course, &lat2, &lon2);
    EXPECT_NEAR(lat2, c.lat2, 1e-3);
    EXPECT_NEAR(lon2, c.lon2, 1e-3) << "from " << c.lon << " course " << c.course;
    EXPECT_LE(std::fabs(lon2), 180.0);
  }
}

TEST(DisplayGeometryTest, CourseDeviationAndToFrom) {
  struct Case {
    int course;
    double bearingDeg;
    float deviation;
    int toFrom;
  } cases[] = {
      {90, 85, -62, TO_FROM_TO}, {90, 270, 0, TO_FROM_FROM}, {90, 180, 124, TO_FROM_NONE},
      {90, 0, -124, TO_FROM_NONE}, {90, 95, 62, TO_FROM_TO},  {90, 100, 124, TO_FROM_TO},
      {0, 315, -124, TO_FROM_TO},
  };
  for (const Case& c : cases) {
    float v = 0;
    const int tf = CourseDeviation(c.course, static_cast<float>(c.bearingDeg * geo::kPiTo9Places / 180), &v);
    EXPECT_NEAR(v, c.deviation, 1e-3) << c.course << "/" << c.bearingDeg;
    EXPECT_EQ(tf, c.toFrom) << c.course << "/" << c.bearingDeg;
  }
}

TEST(DisplayGeometryTest, LatitudeBandAtRange40IsTwoThirdsOfADegree) {
  const double t = 40.0 / 60.0;
  EXPECT_EQ(CompareLatitudeBand(47.0f, 47.66f, t), 0);
  EXPECT_EQ(CompareLatitudeBand(47.0f, 46.34f, t), 0);
  EXPECT_EQ(CompareLatitudeBand(47.0f, 47.67f, t), -1);
  EXPECT_EQ(CompareLatitudeBand(47.0f, 46.33f, t), 1);
}

}  // namespace
