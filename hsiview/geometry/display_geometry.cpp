/*
 * Measures distances and bearings between positions, projects a position along a course and works
 * out the deviation from a VOR course. The true bearing is found first, and the magnetic one is
 * that less the variation at the starting point. The overloads taking plain coordinates build a
 * GreatCircleFrom and pass it on, so both forms run the same arithmetic.
 */
#include "hsiview/geometry/display_geometry.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/latitude_band.h"
#include "hsiview/geometry/hsi_math.h"

namespace {

constexpr double kRad = geo::kAircraftAngles.RadiansPerDegree();

}  // namespace

double VariationSource::At(double latDeg, double lonDeg) {
  // The match is exact, so the slightest change of position recomputes. NaN equals nothing, itself
  // included, and is never served from here.
  if (cached_ && latDeg == lat_ && lonDeg == lon_) return value_;
  double v = 0.0;
  if (grid_.loaded) {
    v = geo::kAircraftAngles.ToRadians(LookupMagVar(grid_, latDeg, lonDeg));
  } else if (std::isfinite(latDeg) && std::isfinite(lonDeg)) {
    ++modelEvaluations_;
    v = MagneticVariation(work_, latDeg * kRad, lonDeg * kRad, 0.0,
                          JulianDay(HSI_MODEL_YEAR, HSI_MODEL_MONTH, HSI_MODEL_DAY), IGRF_2000, nullptr);
    // A model result that is not finite is kept as 0, so it does not spread into the bearings.
    if (!std::isfinite(v)) v = 0.0;
  }
  cached_ = true;
  lat_ = latDeg;
  lon_ = lonDeg;
  value_ = v;
  return v;
}

GreatCircleFrom::GreatCircleFrom(double latDeg, double lonDeg)
    : lat(latDeg), lon(lonDeg), p(latDeg * kRad), cosP(std::cos(p)), sinP(std::sin(p)) {}

void DistanceAndTrueBearing(const GreatCircleFrom& from, double lat2, double lon2, double* distance,
                            double* trueBearing) {
  const double lat1 = from.lat, p1 = from.p, p2 = lat2 * kRad;
  // Positive when position 2 lies to the west, which is why a negative sine below means east.
  const double L = (from.lon - lon2) * kRad;
  const double sLat = std::sin((p2 - p1) / 2), sLon = std::sin(L / 2);
  double a = sLat * sLat + from.cosP * std::cos(p2) * sLon * sLon;
  // Rounding can take a just outside 0..1; antipodes would otherwise halve.
  a = a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a);
  const double D = hsi::Atan2(hsi::SqrtClamped(a), hsi::SqrtClamped(1.0 - a));
  double dist = 2.0 * D * HSI_EARTH_RADIUS_NM;
  double bearing;
  // At a pole the division by cosP would break down: every way from the north pole is south, and
  // from the south pole north.
  if (from.cosP < 1e-6) {
    bearing = lat1 > 0 ? geo::kPiTo7Places : 0.0;
  } else if (std::fabs(L) < 1e-6) {
    // 6.2831855 is 2 pi rounded to float, not twice kPiTo7Places (6.2831854).
    bearing = lat2 > lat1 ? 6.2831855 : geo::kPiTo7Places;
  } else {
    const double d = 2.0 * D;
    // From 0, 0 to a point 10 degrees east on the equator, d is 10 degrees and the ratio 0, so t
    // is 90 degrees; L is negative, so t is the bearing. The distance is about 600 nm.
    const double t = hsi::Acos((std::sin(p2) - from.sinP * std::cos(d)) / (from.cosP * std::sin(d)));
    bearing = std::sin(L) < 0 ? t : geo::kTwoPiTo9Places - t;
  }
  if (dist < 1e-6) dist = 0.0;
  if (bearing < 1e-6) bearing = 0.0;
  *distance = dist;
  *trueBearing = bearing;
}

void DistanceAndTrueBearing(double lat1, double lon1, double lat2, double lon2, double* distance,
                            double* trueBearing) {
  DistanceAndTrueBearing(GreatCircleFrom(lat1, lon1), lat2, lon2, distance, trueBearing);
}

void DistanceAndMagneticBearing(VariationSource& variation, const GreatCircleFrom& from, double lat2, double lon2,
                                float* distance, float* bearing) {
  // The variation is subtracted in double and only then narrowed; a true bearing of 0.1 with 0.2
  // east gives -0.1.
  double d = 0, b = 0;
  DistanceAndTrueBearing(from, lat2, lon2, &d, &b);
  *distance = static_cast<float>(d);
  *bearing = static_cast<float>(b - variation.At(from.lat, from.lon));
}

void DistanceAndMagneticBearing(VariationSource& variation, double lat1, double lon1, double lat2,
                                double lon2, float* distance, float* bearing) {
  DistanceAndMagneticBearing(variation, GreatCircleFrom(lat1, lon1), lat2, lon2, distance, bearing);
}

void ProjectPosition(double lat, double lon, double distance, double course, double* lat2, double* lon2) {
  const double la = lat * kRad, c = course * kRad;
  const double d = distance * (geo::kPiTo9Places / 10800.0);  // nm as arc minutes
  const double la2 = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(c));
  // Worked west-positive and turned back at the end. From longitude 179.5 on the equator, 60 nm on
  // course 90 gives -180.5 here, then 180.5, which the loops bring to -179.5.
  const double lonW = -lon * kRad;
  const double lonW2 =
      std::fmod(lonW + geo::kPiTo9Places - hsi::Atan2(std::sin(c) * std::sin(d) * std::cos(la), std::cos(d) - std::sin(la) * std::sin(la2)),
                geo::kTwoPiTo9Places) -
      geo::kPiTo9Places;
  *lat2 = la2 / kRad;
  double out = -lonW2 / kRad;
  // The truncated remainder leaves results beyond the antimeridian.
  while (out > 180.0) out -= 360.0;
  while (out < -180.0) out += 360.0;
  *lon2 = out;
}

int CourseDeviation(int course, float bearing, float* deviation) {
  double b = course - geo::kAircraftAngles.ToDegrees(bearing);
  if (b < -180) b += 360;
  if (b > 180) b -= 360;
  double v;
  // A b of 5 gives -62, half scale. Past 170 the angle is taken from the course's other end, so
  // 175 gives -62 too.
  if (b >= 10 && b <= 170) v = -124;
  else if (b >= -170 && b <= -10) v = 124;
  else if (b > -10 && b < 10) v = -124 * b / 10;
  else if (b > 170) v = (b - 180) / 10 * 124;
  else v = (b + 180) / 10 * 124;
  *deviation = static_cast<float>(v);
  // From 80 to 110 degrees either way, both limits included, neither TO nor FROM is given.
  if (b > 110 || b < -110) return TO_FROM_FROM;
  if (b > -80 && b < 80) return TO_FROM_TO;
  return TO_FROM_NONE;
}

int CompareLatitudeBand(float key, float element, double tolerance) {
  return CompareLatitudeWithin(key, element, static_cast<float>(tolerance));
}
