/*
 * Solves spherical triangles and great-circle geometry for the degree layer, partly with
 * trigonometry on latitude and longitude and partly with vectors from the earth's centre. In the
 * vector form a great circle is the normal of its plane, and cross products of normals give the
 * points where circles meet. Results then pass back through UnitVectorToLatLon or
 * ProjectGreatCircleRad. Functions that can fail report it in their return value, which must be
 * checked before the outputs are used. East is negative throughout, so eastward changes are
 * subtracted from a longitude.
 */
#include "fmcore/nav/geodesy_radian.h"

#include <cmath>

#include "fmcore/nav/geodesy_constants.h"

using namespace geodesy;

namespace {

// For unit inputs the length of the result is the sine of the angle between them, so nearly
// parallel vectors give a very short one.
UnitVector Cross(const UnitVector& a, const UnitVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const UnitVector& a, const UnitVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Norm(const UnitVector& a) { return std::sqrt(Dot(a, a)); }

UnitVector Negate(const UnitVector& a) { return {-a.x, -a.y, -a.z}; }

// A zero or non-finite length returns false and leaves the vector as it was, since dividing by it
// would give no usable direction.
bool Normalise(UnitVector& a) {
  const double n = Norm(a);
  if (n == 0.0 || !std::isfinite(n)) return false;
  a = {a.x / n, a.y / n, a.z / n};
  return true;
}

// The Mercator (isometric) latitude ln((1 + sin lat) / cos lat), written as
// asinh(tan lat): near the south pole sin lat rounds to -1 and the quotient form
// gives ln(0), and atanh(sin lat) fails the same way; tan lat stays finite while
// cos lat does.
double MercatorLatitude(double lat) { return std::asinh(std::tan(lat)); }

double DistanceAngle(double lat1, double lon1, double lat2, double lon2) {
  const double sLat = std::sin((lat1 - lat2) / 2);
  const double sLon = std::sin((lon1 - lon2) / 2);
  const double a = sLat * sLat + std::cos(lat1) * std::cos(lat2) * sLon * sLon;
  // The inner clamp guards the square root against a slightly negative term, the outer one guards
  // the arcsine against a value just above 1.
  return 2 * ClampedAsin(std::sqrt(std::clamp(a, 0.0, 1.0)));
}

}  // namespace

UnitVector MakeUnitVector(double lat, double lon) {
  // Longitude 0 lies on the y axis. The minus sign puts 90 degrees east, which is -pi/2 here, at x
  // = +1.
  return {-std::cos(lat) * std::sin(lon), std::cos(lat) * std::cos(lon), std::sin(lat)};
}

void UnitVectorToLatLon(const UnitVector& v, double& lat, double& lon) {
  const double r = std::sqrt(v.x * v.x + v.y * v.y);
  // Longitude has no meaning at a pole, so it is set to 0. Elsewhere the arctangents take ratios,
  // so the vector need not have length 1.
  if (r < kTolerance) {
    lat = v.z >= 0 ? geo::kHalfPi : -geo::kHalfPi;
    lon = 0.0;
    return;
  }
  lat = std::atan2(v.z, r);
  lon = std::atan2(-v.x, v.y);
}

int ArcContainsPoint(UnitVector& a, UnitVector& b, UnitVector& p) {
  if (!Normalise(a) || !Normalise(b) || !Normalise(p)) return 0;
  // The triple product is the volume spanned by the three vectors, which is 0 when p lies in the
  // plane of a and b.
  if (std::fabs(Dot(a, Cross(b, p))) > kTolerance) return 0;
  const double cAP = Dot(a, p);
  const double cAB = Dot(a, b);
  const double cBP = Dot(b, p);
  // Each difference turns negative once p passes an end of the arc. On a 60 degree arc with p 20
  // degrees from a and 40 from b they are 0.557 and 0.296, giving 1. With p 20 degrees beyond b
  // the first is 0.174 - 0.470, giving -1. The tolerance lets the end points count as on the arc.
  return (cAP - cAB * cBP >= -kTolerance && cBP - cAP * cAB >= -kTolerance) ? 1 : -1;
}

void DistanceAndCourseRad(double lat1, double lon1, double lat2, double lon2, double& distance,
                          double& course) {
  const double d = DistanceAngle(lat1, lon1, lat2, lon2);
  distance = d;
  // Coinciding points give course 0 here, whereas the degree layer gives pi. This test comes first
  // because sin(d) is a divisor below.
  if (d < kTolerance) {
    course = 0.0;
  } else if (std::cos(lat1) < kTolerance) {
    course = std::sin(lat1) > 0 ? geo::kPi : 0.0;
  } else {
    const double c =
        ClampedAcos((std::sin(lat2) - std::sin(lat1) * std::cos(d)) / (std::cos(lat1) * std::sin(d)));
    // A positive sine means point 2 lies to the west, so the angle from north is taken the other
    // way round.
    course = std::sin(lon2 - lon1) > 0 ? geo::kTwoPi - c : c;
  }
}

double CourseRad(double lat1, double lon1, double lat2, double lon2) {
  double distance = 0.0, course = 0.0;
  DistanceAndCourseRad(lat1, lon1, lat2, lon2, distance, course);
  return course;
}

bool ProjectGreatCircleRad(double lat, double lon, double course, double distance,
                           double& outLat, double& outLon) {
  if (std::fabs(std::cos(lat)) < kTolerance) return false;
  const double lat2 = ClampedAsin(std::sin(lat) * std::cos(distance) +
                                  std::cos(lat) * std::sin(distance) * std::cos(course));
  double lon2 = lon;
  // At a pole the end point has no longitude of its own and cos(lat2) cannot be a divisor, so the
  // start's longitude is kept.
  if (std::fabs(std::cos(lat2)) >= kTolerance) {
    // The two arguments are the sine and cosine of the longitude change, so the arctangent finds
    // the right quadrant.
    const double dlon = std::atan2(std::sin(distance) * std::sin(course) / std::cos(lat2),
                                   (std::cos(distance) - std::sin(lat) * std::sin(lat2)) /
                                       (std::cos(lat) * std::cos(lat2)));
    lon2 = Mod(lon - dlon + geo::kPi, geo::kTwoPi) - geo::kPi;
  }
  outLat = lat2;
  outLon = lon2;
  return true;
}

int IntersectRadialsRad(double lat1, double lon1, double course1, double lat2, double lon2,
                        double course2, double& outLat, double& outLon) {
  double d12 = 0.0, c12 = 0.0;
  DistanceAndCourseRad(lat1, lon1, lat2, lon2, d12, c12);
  const double c21 = CourseRad(lat2, lon2, lat1, lon1);
  // Folding into half a turn either way before taking the size gives the true angle between
  // courses: 350 against 10 degrees gives 20, not 340.
  const double ang1 = std::fabs(Mod(course1 - c12 + geo::kPi, geo::kTwoPi) - geo::kPi);
  const double ang2 = std::fabs(Mod(c21 - course2 + geo::kPi, geo::kTwoPi) - geo::kPi);
  // A zero sine means a course runs along the line joining the points, and the triangle collapses.
  if (std::sin(ang1) * std::sin(ang2) <= kSqrtTolerance) return 0;
  // The third angle comes from two angles and the side between them, then d13 is the side opposite
  // ang2. From 0 N 0 E and 0 N 90 W, both heading north, the angles and d13 all come out as 90
  // degrees, and the crossing is the pole.
  const double ang3 = ClampedAcos(std::sin(ang1) * std::sin(ang2) * std::cos(d12) -
                                  std::cos(ang1) * std::cos(ang2));
  const double d13 = ClampedAcos((std::cos(ang2) + std::cos(ang1) * std::cos(ang3)) /
                                 (std::sin(ang1) * std::sin(ang3)));
  // A degenerate triangle (0/0) or a start at a pole gives no crossing rather
  // than a success with nothing written.
  if (!std::isfinite(d13)) return 0;
  return ProjectGreatCircleRad(lat1, lon1, course1, d13, outLat, outLon) ? 1 : 0;
}

int IntersectGreatCircles(double aLat, double aLon, double bLat, double bLon, double cLat,
                          double cLon, double dLat, double dLon, double& outLat, double& outLon) {
  const UnitVector a = MakeUnitVector(aLat, aLon);
  const UnitVector b = MakeUnitVector(bLat, bLon);
  const UnitVector c = MakeUnitVector(cLat, cLon);
  const UnitVector d = MakeUnitVector(dLat, dLon);
  const UnitVector n1 = Cross(a, b);
  const UnitVector n2 = Cross(c, d);
  // A vector perpendicular to both normals lies in both planes, so p and its opposite q are the
  // two points where the circles meet.
  const UnitVector p = Cross(n1, n2);
  // Parallel normals: one circle twice, or a pair that spans no circle.
  if (Norm(p) <= 1e-12 * Norm(n1) * Norm(n2)) return 0;
  const UnitVector q = Negate(p);
  double pLat = 0, pLon = 0, qLat = 0, qLon = 0;
  UnitVectorToLatLon(p, pLat, pLon);
  UnitVectorToLatLon(q, qLat, qLon);

  auto onBothArcs = [&](const UnitVector& x) {
    // ArcContainsPoint normalises its arguments in place, so it works on copies and the captured
    // vectors stay intact. The comparison with 1 matters because -1 would also count as true.
    UnitVector a1 = a, b1 = b, x1 = x, c1 = c, d1 = d, x2 = x;
    return ArcContainsPoint(a1, b1, x1) == 1 && ArcContainsPoint(c1, d1, x2) == 1;
  };
  if (onBothArcs(p)) {
    outLat = pLat;
    outLon = pLon;
    return 1;
  }
  if (onBothArcs(q)) {
    outLat = qLat;
    outLon = qLon;
    return 1;
  }
  double dp = 0, dq = 0, unused = 0;
  DistanceAndCourseRad(aLat, aLon, pLat, pLon, dp, unused);
  DistanceAndCourseRad(aLat, aLon, qLat, qLon, dq, unused);
  if (dp < dq) {
    outLat = pLat;
    outLon = pLon;
  } else {
    outLat = qLat;
    outLon = qLon;
  }
  return 0;
}

int NearestPointOnGreatCircle(double aLat, double aLon, double bLat, double bLon, double pLat,
                              double pLon, double& outLat, double& outLon) {
  const UnitVector p = MakeUnitVector(pLat, pLon);
  const UnitVector n = Cross(MakeUnitVector(aLat, aLon), MakeUnitVector(bLat, bLon));
  const UnitVector m = Cross(p, n);
  // This is p with its part along the normal removed, scaled by the square of the normal's length.
  // For the equator and a point at 10 N 20 E it points to 0 N 20 E.
  const UnitVector f = Cross(n, m);
  if (Dot(f, f) < kTolerance) return 0;
  UnitVectorToLatLon(Dot(f, p) >= 0 ? f : Negate(f), outLat, outLon);
  return 1;
}

int IntersectGreatCircleAndCircle(double aLat, double aLon, double bLat, double bLon,
                                  double centreLat, double centreLon, double radius,
                                  double& outLat1, double& outLon1, double& outLat2,
                                  double& outLon2) {
  double fLat = 0, fLon = 0;
  if (!NearestPointOnGreatCircle(aLat, aLon, bLat, bLon, centreLat, centreLon, fLat, fLon)) return 0;
  double m = 0, unused = 0;
  DistanceAndCourseRad(centreLat, centreLon, fLat, fLon, m, unused);
  const double r = radius;
  // Along the great circle the distance from the centre runs from m at the nearest point F to pi -
  // m at F's antipode, so a radius outside that range meets nothing.
  if (r > geo::kPi - m + kTolerance || r < m - kTolerance) return 0;
  if (std::fabs(r - m) <= kTolerance) {
    outLat1 = outLat2 = fLat;
    outLon1 = outLon2 = fLon;
    return 1;
  }
  // The circle touches at the antipode of F: the latitude changes sign and the longitude moves
  // half a turn, so 30 degrees becomes -150.
  if (std::fabs(m + r - geo::kPi) <= kTolerance) {
    outLat1 = outLat2 = -fLat;
    outLon1 = outLon2 = Mod(fLon + geo::kTwoPi, geo::kTwoPi) - geo::kPi;
    return 1;
  }
  // Centre, F and a crossing form a right triangle with cos r = cos m cos x. With m 3 and r 5
  // degrees, x is about 4 degrees.
  const double x = ClampedAcos(std::cos(r) / std::cos(m));
  // When F falls on a there is no course from F to a, so b gives the direction. The test compares
  // latitudes alone.
  const double u = std::fabs(fLat - aLat) < kSqrtTolerance ? CourseRad(fLat, fLon, bLat, bLon)
                                                           : CourseRad(fLat, fLon, aLat, aLon);
  const double reverse = Mod(u + geo::kPi, geo::kTwoPi);
  // The first output takes the course of pi or more, the westward one, whichever end supplied u.
  // With u at 90 degrees, first is 270 and second is 90.
  const double first = u >= geo::kPi ? u : reverse;
  const double second = u >= geo::kPi ? reverse : u;
  if (ProjectGreatCircleRad(fLat, fLon, first, x, outLat1, outLon1) &&
      ProjectGreatCircleRad(fLat, fLon, second, x, outLat2, outLon2))
    return 2;
  // F at a pole has no courses: step along the circle itself.
  UnitVector n = Cross(MakeUnitVector(aLat, aLon), MakeUnitVector(bLat, bLon));
  Normalise(n);
  const UnitVector fv = MakeUnitVector(fLat, fLon);
  // t is the unit tangent at F, pointing the way from a to b, so the first output lies onward and
  // the second lies back.
  const UnitVector t = Cross(n, fv);
  const double cx = std::cos(x), sx = std::sin(x);
  UnitVectorToLatLon({fv.x * cx + t.x * sx, fv.y * cx + t.y * sx, fv.z * cx + t.z * sx}, outLat1, outLon1);
  UnitVectorToLatLon({fv.x * cx - t.x * sx, fv.y * cx - t.y * sx, fv.z * cx - t.z * sx}, outLat2, outLon2);
  return 2;
}

bool ProjectRhumbLineRad(double lat, double lon, double course, double distance, double& outLat,
                         double& outLon) {
  if (std::cos(lat) < kTolerance) return false;
  const double lat2 = lat + distance * std::cos(course);
  double dlon = 0.0;
  // Near due east or west the tangent grows without bound while the Mercator difference goes to 0,
  // so the other branch measures along the parallel. One degree of arc at latitude 60 gives 2
  // degrees of longitude.
  if (std::fabs(std::cos(course)) > kSqrtTolerance) {
    // The line spirals into the pole: no end point to give.
    if (std::cos(lat2) < kTolerance) return false;
    dlon = std::tan(course) * (MercatorLatitude(lat2) - MercatorLatitude(lat));
  } else {
    dlon = distance * std::sin(course) / std::cos(lat);
  }
  outLat = lat2;
  outLon = Mod(lon - dlon + geo::kPi, geo::kTwoPi) - geo::kPi;
  return true;
}
