// Magnetic variation (declination) from the built-in geomagnetic field models.
#pragma once

#include "common/geo/geomagnetic_coefficients.h"
#include "common/geo/geomagnetic_model.h"

// Working storage of the field synthesis. One instance per module serves every
// call; the recursion factors are filled once, at the first call.
struct GeomagneticWorkspace {
  static constexpr int N = kGeomagneticMaxDegree + 1;
  double P[N][N] = {};
  double DP[N][N] = {};
  double g[N][N] = {};  // coefficients at the requested date
  double h[N][N] = {};
  double sinMLon[N] = {};
  double cosMLon[N] = {};
  double root[N] = {};
  double recursionA[N][N] = {};     // sqrt((n-1)^2 - m^2), indexed [m][n]
  double recursionInvB[N][N] = {};  // 1 / sqrt(n^2 - m^2), indexed [m][n]
  bool factorsReady = false;
};

// Field components written to `field` (when not null), all in nT:
// [0] B_r, [1] B_theta, [2] B_phi (geocentric), [3] X north, [4] Y east, [5] Z down.
inline constexpr int kMagneticFieldComponents = 6;

// latitude, longitude: geodetic radians, north/east positive; altitude: km above
// the ellipsoid; julianDay: see JulianDay. Returns the variation in radians, east
// positive (true course = magnetic course + variation). A model outside 1..7
// keeps the coefficients of the previous call (zero before any valid call).
double MagneticVariation(double latitude, double longitude, double altitude, int julianDay,
                         GeomagneticModel model, double* field);

// The same on caller-owned storage.
double MagneticVariation(GeomagneticWorkspace& work, double latitude, double longitude,
                         double altitude, int julianDay, GeomagneticModel model, double* field);
