/*
 * Sums a spherical harmonic series for the geomagnetic field at one place and date, and returns
 * the angle of its horizontal part from north. The position is first turned into geocentric
 * colatitude and radius; the Legendre terms and the dated coefficients then go into the workspace,
 * where the summation reads them. The result is rotated back to the geodetic frame. Each call
 * overwrites the workspace except for the recursion factors, which are kept once made.
 */
#include "common/geo/magnetic_variation.h"

#include <algorithm>
#include <cmath>

namespace {

// Reference ellipsoid (a = 6378.16 km, f = 1/298.25) and the field's reference radius.
constexpr double kA2 = 40680924.9856;
constexpr double kB2 = 40408584.83060056;
constexpr double kA4 = kA2 * kA2;
constexpr double kB4 = kB2 * kB2;
constexpr double kReferenceRadius = 6371.2;
// Not geo::kHalfPi: one digit short of it, a different double, and the model
// checks against its reference figures with this value.
constexpr double kHalfPi = 1.570796326794895;
constexpr int kMaxN = kGeomagneticMaxDegree;

// Shared by the calls that bring no workspace of their own, so two of those must not run at the
// same time.
GeomagneticWorkspace g_workspace;  // this module's own, as each module links its own copy

// The factors depend on n and m alone, not on place or date. n starts above m because n = m would
// divide by zero.
void ComputeRecursionFactors(GeomagneticWorkspace& w) {
  for (int n = 2; n <= kMaxN; ++n) w.root[n] = std::sqrt((2.0 * n - 1) / (2.0 * n));
  for (int m = 0; m <= kMaxN; ++m)
    for (int n = std::max(m + 1, 2); n <= kMaxN; ++n) {
      w.recursionA[m][n] = std::sqrt(double((n - 1) * (n - 1) - m * m));
      w.recursionInvB[m][n] = 1.0 / std::sqrt(double(n * n - m * m));
    }
  w.factorsReady = true;
}

void ComputeLegendre(GeomagneticWorkspace& w, double c, double s) {
  for (int n = 0; n <= kMaxN; ++n)
    for (int m = 0; m <= n; ++m) w.P[n][m] = w.DP[n][m] = 0.0;
  w.P[0][0] = 1.0;
  w.P[1][0] = c;
  w.P[1][1] = s;
  w.DP[0][0] = 0.0;
  w.DP[1][0] = -s;
  w.DP[1][1] = c;
  if (!w.factorsReady) ComputeRecursionFactors(w);
  // The diagonal must be complete first: the columns below it start from P[m][m].
  for (int n = 2; n <= kMaxN; ++n) {
    w.P[n][n] = w.P[n - 1][n - 1] * s * w.root[n];
    w.DP[n][n] = (w.DP[n - 1][n - 1] * s + w.P[n - 1][n - 1] * c) * w.root[n];
  }
  // Each term needs the two above it in its column. At n = m + 1 the factor a is 0, so the entry
  // above the diagonal drops out. For example, P[2][0] = (3 * c * c - 1) / 2.
  for (int m = 0; m <= kMaxN; ++m)
    for (int n = std::max(m + 1, 2); n <= kMaxN; ++n) {
      const double a = w.recursionA[m][n];
      const double invB = w.recursionInvB[m][n];
      w.P[n][m] = (w.P[n - 1][m] * c * (2 * n - 1) - w.P[n - 2][m] * a) * invB;
      w.DP[n][m] = ((w.DP[n - 1][m] * c - w.P[n - 1][m] * s) * (2 * n - 1) - w.DP[n - 2][m] * a) * invB;
    }
}

void AdjustCoefficients(GeomagneticWorkspace& w, int julianDay, int model) {
  const GeomagneticCoefficientSet* set = GeomagneticCoefficients(model);
  if (set == nullptr) return;
  // Years from the epoch: 1461 days after it give t = 4, and an earlier date gives a negative t.
  const double t = (julianDay - set->epochJulianDay) / 365.25;
  for (int n = 1; n <= kMaxN; ++n)
    for (int m = 0; m <= kMaxN; ++m) {
      w.g[n][m] = set->g[n][m] + t * set->gdot[n][m];
      w.h[n][m] = set->h[n][m] + t * set->hdot[n][m];
    }
}

}  // namespace

double MagneticVariation(GeomagneticWorkspace& w, double latitude, double longitude,
                         double altitude, int julianDay, GeomagneticModel model, double* field) {
  // Geodetic to geocentric.
  const double sl = std::sin(latitude);
  const double cl = std::cos(latitude);
  const double h = altitude;
  const double sr = std::sqrt(kA2 * cl * cl + kB2 * sl * sl);
  // theta is the angle from the north pole. On the equator it is a quarter turn, and r comes to
  // the equatorial radius plus h.
  const double theta = std::atan2(cl * (h * sr + kA2), sl * (h * sr + kB2));
  const double r = std::sqrt((kA4 - (kA4 - kB4) * sl * sl) / (kA2 - (kA2 - kB2) * sl * sl) +
                             h * h + 2 * h * sr);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  // Keeps the division finite on the axis, where sumP is 0 anyway because each P with m > 0
  // carries a factor s.
  const double invS = 1.0 / (s == 0.0 ? s + 1e-8 : s);

  ComputeLegendre(w, c, s);
  AdjustCoefficients(w, julianDay, model);

  for (int m = 0; m <= kMaxN; ++m) {
    w.sinMLon[m] = std::sin(m * longitude);
    w.cosMLon[m] = std::cos(m * longitude);
  }
  const double q = kReferenceRadius / r;
  // Multiplied by q once more at the top of each pass, so degree n is scaled by q to the power n +
  // 2.
  double f = q * q;
  double br = 0.0, bt = 0.0, bp = 0.0;
  for (int n = 1; n <= kMaxN; ++n) {
    f *= q;
    double sumR = 0.0, sumT = 0.0, sumP = 0.0;
    for (int m = 0; m <= n; ++m) {
      const double T = w.g[n][m] * w.cosMLon[m] + w.h[n][m] * w.sinMLon[m];
      const double U = w.g[n][m] * w.sinMLon[m] - w.h[n][m] * w.cosMLon[m];
      sumR += T * w.P[n][m];
      sumT += T * w.DP[n][m];
      sumP += m * U * w.P[n][m];
    }
    br += (n + 1) * f * sumR;
    bt -= f * sumT;
    bp += f * invS * sumP;
  }

  // Back to the geodetic frame.
  const double psi = theta - (kHalfPi - latitude);
  // psi is the difference between the geocentric and geodetic colatitudes. bt points south and br
  // upward, hence the minus signs for north and down.
  const double x = -bt * std::cos(psi) - br * std::sin(psi);
  const double y = bp;
  const double z = bt * std::sin(psi) - br * std::cos(psi);
  if (field != nullptr) {
    field[0] = br;
    field[1] = bt;
    field[2] = bp;
    field[3] = x;
    field[4] = y;
    field[5] = z;
  }
  // With all coefficients still zero x can be -0.0, for which atan2 would return pi instead of 0.
  if (x == 0.0 && y == 0.0) return 0.0;
  return std::atan2(y, x);
}

double MagneticVariation(double latitude, double longitude, double altitude, int julianDay,
                         GeomagneticModel model, double* field) {
  return MagneticVariation(g_workspace, latitude, longitude, altitude, julianDay, model, field);
}
