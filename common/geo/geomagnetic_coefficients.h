// The seven built-in geomagnetic main-field models. The tables are generated at
// build time from data/geomag/coefficients.txt; nothing is read at run time.
#pragma once

inline constexpr int kGeomagneticMaxDegree = 12;

// Schmidt semi-normalised Gauss coefficients [n][m] in nT at the epoch and their
// yearly change in nT/yr. Row 0, entries with m > n, h[n][0] and every degree
// beyond the model's own are zero.
struct GeomagneticCoefficientSet {
  int model;
  const char* name;
  int epochYear;
  int epochJulianDay;
  int mainFieldDegree;
  int secularChangeDegree;
  double g[kGeomagneticMaxDegree + 1][kGeomagneticMaxDegree + 1];
  double h[kGeomagneticMaxDegree + 1][kGeomagneticMaxDegree + 1];
  double gdot[kGeomagneticMaxDegree + 1][kGeomagneticMaxDegree + 1];
  double hdot[kGeomagneticMaxDegree + 1][kGeomagneticMaxDegree + 1];
};

// The set of a selector 1..7 (GeomagneticModel); null for any other value.
const GeomagneticCoefficientSet* GeomagneticCoefficients(int model);
