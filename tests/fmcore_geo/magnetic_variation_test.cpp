/*
 * Checks magnetic variation against fixed values, and checks what a workspace carries from one
 * call to the next. Most tests go through VariationDeg, which takes degrees at zero altitude;
 * those that need another altitude or an exact latitude in radians call MagneticVariation
 * directly. The workspace remembers the coefficients last loaded, so a result may depend on
 * earlier calls when the selector is unknown, and must not when it is known. Of the field
 * components, indices 3 to 5 are north, east and down, and the variation is the angle of east over
 * north.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"

namespace {

struct Position { double latDeg, lonDeg; };

// Converts to radians on the way in and back to degrees on the way out, with the altitude fixed at
// 0 km. The field array may be left out; if given, it must have room for kMagneticFieldComponents
// values.
double VariationDeg(GeomagneticWorkspace& work, Position p, int julianDay, GeomagneticModel model,
                    double* field = nullptr) {
  return RadToDeg(MagneticVariation(work, DegToRad(p.latDeg), DegToRad(p.lonDeg), 0.0, julianDay,
                                    model, field));
}

constexpr Position kSeattle{47.45, -122.31};
constexpr Position kLondon{51.47, -0.45};

class MagneticVariationTest : public ::testing::Test {
 protected:
  GeomagneticWorkspace work;  // a fresh module state for each test
  // The two-digit year means 1989, Julian day 2447528. That is 2191 days before the 1995 epoch, so
  // the 1995 sets are carried back about six years by their secular change.
  const int fmcDay = JulianDay(89, 1, 1);
};

TEST_F(MagneticVariationTest, FmcModelAtSeattle) {
  double field[kMagneticFieldComponents] = {};
  EXPECT_NEAR(VariationDeg(work, kSeattle, fmcDay, IGRF_1995, field), 19.93, 0.005);
  // North and east fix the variation checked above: atan2(6614, 18241) is 19.93 degrees.
  EXPECT_NEAR(field[3], 18241, 1.0);
  EXPECT_NEAR(field[4], 6614, 1.0);
  EXPECT_NEAR(field[5], 52413, 1.0);
  // The geocentric components describe the same field strength.
  const double total = std::sqrt(field[0] * field[0] + field[1] * field[1] + field[2] * field[2]);
  // Indices 0 to 2 and 3 to 5 hold the same vector in two sets of axes, and a rotation keeps its
  // length.
  EXPECT_NEAR(total, std::sqrt(field[3] * field[3] + field[4] * field[4] + field[5] * field[5]), 1e-6);
}

TEST_F(MagneticVariationTest, FmcModelAtLondon) {
  double field[kMagneticFieldComponents] = {};
  EXPECT_NEAR(VariationDeg(work, kLondon, fmcDay, IGRF_1995, field), -4.82, 0.005);
  EXPECT_NEAR(field[3], 19141, 1.0);
  // A negative east component gives a westerly, negative variation: atan2(-1613, 19141) is -4.82
  // degrees.
  EXPECT_NEAR(field[4], -1613, 1.0);
  EXPECT_NEAR(field[5], 44062, 1.0);
}

TEST_F(MagneticVariationTest, ModuleWideCallMatchesTheWorkspaceCall) {
  const double own = MagneticVariation(work, DegToRad(kSeattle.latDeg), DegToRad(kSeattle.lonDeg),
                                       0.0, fmcDay, IGRF_1995, nullptr);
  const double shared = MagneticVariation(DegToRad(kSeattle.latDeg), DegToRad(kSeattle.lonDeg), 0.0,
                                          fmcDay, IGRF_1995, nullptr);
  // Bitwise the same number is expected, because the overload without a workspace must differ only
  // in where its state is kept.
  EXPECT_EQ(own, shared);
}

// Declination at each set's own epoch, as tabulated with the coefficients.
struct EpochCase {
  GeomagneticModel model;
  int epochJulianDay;
  // Degrees, in the order of the points array in the test below.
  double expected[4];
};

class DeclinationAtEpoch : public ::testing::TestWithParam<EpochCase> {};

// At a set's own epoch no time has passed, so the secular terms add nothing and the main field
// coefficients are tested alone.
TEST_P(DeclinationAtEpoch, MatchesTheTable) {
  const Position points[4] = {{0, 0}, {40, -100}, kSeattle, kLondon};
  GeomagneticWorkspace work;
  const EpochCase& c = GetParam();
  // The expected values have two decimals, so they may be off by 0.005 from rounding; the
  // tolerance is just above that.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(VariationDeg(work, points[i], c.epochJulianDay, c.model), c.expected[i], 0.0051)
        << "set " << c.model << " point " << i;
}

INSTANTIATE_TEST_SUITE_P(
    AllSets, DeclinationAtEpoch,
    ::testing::Values(EpochCase{IGRF_1990, 2447893, {-8.54, 8.39, 19.83, -4.73}},
                      EpochCase{WMM_1985, 2446067, {-9.09, 8.79, 20.32, -5.26}},
                      EpochCase{WMM_1990, 2447893, {-8.52, 8.42, 19.77, -4.69}},
                      EpochCase{WMM_1995, 2449719, {-7.95, 7.98, 19.40, -4.10}},
                      EpochCase{IGRF_1995, 2449719, {-7.95, 8.00, 19.41, -4.10}},
                      EpochCase{WMM_2000, 2451545, {-7.27, 7.50, 18.67, -3.28}},
                      EpochCase{IGRF_2000, 2451545, {-7.30, 7.50, 18.71, -3.34}}));

TEST_F(MagneticVariationTest, UnknownModelOnTheFirstCallGivesZero) {
  for (int model : {0, 8, -1, 1000}) {
    // A new workspace for each selector, so that no coefficients are loaded when the unknown one
    // is asked for.
    GeomagneticWorkspace fresh;
    // Filled with ones so that the zeros checked below must have been written by the call.
    double field[kMagneticFieldComponents] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(MagneticVariation(fresh, DegToRad(kSeattle.latDeg), DegToRad(kSeattle.lonDeg), 0.0,
                                fmcDay, static_cast<GeomagneticModel>(model), field),
              0.0)
        << model;
    for (double component : field) EXPECT_EQ(component, 0.0);
  }
}

// With coefficients already loaded, an unknown selector is answered from them instead of with
// zero. The caller gets no sign that the selector was not recognised.
TEST_F(MagneticVariationTest, UnknownModelKeepsThePreviousCoefficients) {
  const double first = VariationDeg(work, kLondon, fmcDay, IGRF_1995);
  EXPECT_EQ(VariationDeg(work, kLondon, fmcDay, static_cast<GeomagneticModel>(8)), first);
}

TEST_F(MagneticVariationTest, SameAnswerWhateverWasAskedBefore) {
  const double first = VariationDeg(work, kSeattle, fmcDay, IGRF_1995);
  // The calls in between change the place, the date and the set, so anything the workspace keeps
  // from the first call must be renewed when it is asked again. Equality is exact.
  VariationDeg(work, {-70, 150}, JulianDay(7, 6, 30), IGRF_2000);
  VariationDeg(work, {10, 10}, fmcDay, WMM_1985);
  EXPECT_EQ(VariationDeg(work, kSeattle, fmcDay, IGRF_1995), first);
}

TEST_F(MagneticVariationTest, FiniteAtThePoles) {
  // Radians at, and a few rounding steps short of, a quarter turn. The cosine of the latitude is
  // nearly zero there, and a division by it could give an infinity or a NaN.
  const double poles[] = {DegToRad(90), -DegToRad(90), 1.5707963267948966, -1.5707963267948966,
                          1.570796326794895};
  // Relies on the selectors being consecutive from IGRF_1990 to IGRF_2000.
  for (int model = IGRF_1990; model <= IGRF_2000; ++model)
    for (double lat : poles)
      for (double lon : {0.0, 1.0, -2.5}) {
        double field[kMagneticFieldComponents] = {};
        const double v = MagneticVariation(work, lat, lon, 0.0, fmcDay,
                                           static_cast<GeomagneticModel>(model), field);
        EXPECT_TRUE(std::isfinite(v)) << model << " " << lat;
        for (double component : field) EXPECT_TRUE(std::isfinite(component));
      }
}

TEST_F(MagneticVariationTest, AltitudeWeakensTheField) {
  double ground[kMagneticFieldComponents] = {}, high[kMagneticFieldComponents] = {};
  VariationDeg(work, kSeattle, fmcDay, IGRF_1995, ground);
  MagneticVariation(work, DegToRad(kSeattle.latDeg), DegToRad(kSeattle.lonDeg), 12.0, fmcDay,
                    IGRF_1995, high);
  // Dipole-dominated: about (r / (r + h))^3 weaker, 12 km up.
  const double ratio = std::hypot(high[3], high[4], high[5]) / std::hypot(ground[3], ground[4], ground[5]);
  // The expected ratio is about 0.9944, a drop of 0.0056, so the tolerance of 0.001 still fails a
  // call that ignores altitude. It leaves room for the higher terms, which weaken faster than the
  // dipole.
  EXPECT_NEAR(ratio, std::pow(6366.0 / 6378.0, 3), 1e-3);
}

}  // namespace
