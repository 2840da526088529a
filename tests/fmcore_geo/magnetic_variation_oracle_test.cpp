// The field synthesis against GeographicLib's spherical-harmonic sums (Schmidt
// semi-normalised) on the same ellipsoid, for every set at random places and dates.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "common/geo/angle_units.h"
#include "common/geo/magnetic_variation.h"

namespace {

constexpr int N = kGeomagneticMaxDegree;
constexpr double kReferenceRadius = 6371.2;

struct Field { double north, east, down; };

// B = -grad V with V = a sum (a/r)^(n+1) sum (g cos + h sin) P, turned into the
// local north/east/down frame.
Field OracleField(const GeomagneticCoefficientSet& set, int julianDay, double latDeg, double lonDeg,
                  double altitudeKm) {
  const double t = (julianDay - set.epochJulianDay) / 365.25;
  std::vector<double> C((N + 1) * (N + 2) / 2), S(N * (N + 1) / 2);
  for (int m = 0; m <= N; ++m)
    for (int n = m; n <= N; ++n) {
      const int k = m * N - m * (m - 1) / 2 + n;
      C[k] = set.g[n][m] + t * set.gdot[n][m];
      if (m > 0) S[k - (N + 1)] = set.h[n][m] + t * set.hdot[n][m];
    }
  const GeographicLib::SphericalHarmonic harmonic(C, S, N, kReferenceRadius,
                                                  GeographicLib::SphericalHarmonic::SCHMIDT);
  const GeographicLib::Geocentric earth(6378.16, 1 / 298.25);
  double x, y, z;
  std::vector<double> M(9);  // local east-north-up to geocentric
  earth.Forward(latDeg, lonDeg, altitudeKm, x, y, z, M);
  double gx, gy, gz;
  harmonic(x, y, z, gx, gy, gz);
  // The library sums without the leading factor a.
  const double bx = -kReferenceRadius * gx, by = -kReferenceRadius * gy, bz = -kReferenceRadius * gz;
  const double east = M[0] * bx + M[3] * by + M[6] * bz;
  const double north = M[1] * bx + M[4] * by + M[7] * bz;
  const double up = M[2] * bx + M[5] * by + M[8] * bz;
  return {north, east, -up};
}

TEST(MagneticVariationOracle, AllSetsAtRandomPlacesAndDates) {
  std::mt19937_64 rng(1989);
  std::uniform_real_distribution<double> lat(-89.5, 89.5), lon(-180, 180), alt(0, 20);
  std::uniform_int_distribution<int> model(1, 7), day(2446067 - 2000, 2451545 + 4000);
  GeomagneticWorkspace work;
  for (int i = 0; i < 3000; ++i) {
    const double la = lat(rng), lo = lon(rng), h = alt(rng);
    const int set = model(rng), jd = day(rng);
    double field[kMagneticFieldComponents];
    const double variation = MagneticVariation(work, DegToRad(la), DegToRad(lo), h, jd,
                                               static_cast<GeomagneticModel>(set), field);
    const Field expected = OracleField(*GeomagneticCoefficients(set), jd, la, lo, h);
    ASSERT_NEAR(field[3], expected.north, 1e-6) << i;
    ASSERT_NEAR(field[4], expected.east, 1e-6) << i;
    ASSERT_NEAR(field[5], expected.down, 1e-6) << i;
    ASSERT_NEAR(variation, std::atan2(expected.east, expected.north), 1e-10) << i;
  }
}

}  // namespace
