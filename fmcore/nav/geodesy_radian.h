// Spherical navigation on radians: latitudes north positive, longitudes WEST
// positive, distances as great-circle angles.
#pragma once

// A point of the unit sphere: x = -cos(lat) sin(lon), y = cos(lat) cos(lon), z = sin(lat).
struct UnitVector {
  double x;
  double y;
  double z;
};

UnitVector MakeUnitVector(double lat, double lon);
void UnitVectorToLatLon(const UnitVector& v, double& lat, double& lon);

// Normalises the three vectors in place. 0: not coplanar (or a zero vector);
// 1: p lies on the shorter arc from a to b; -1: otherwise.
int ArcContainsPoint(UnitVector& a, UnitVector& b, UnitVector& p);

// Distance angle and initial true course 0..2 pi from point 1 to point 2.
void DistanceAndCourseRad(double lat1, double lon1, double lat2, double lon2, double& distance,
                          double& course);
double CourseRad(double lat1, double lon1, double lat2, double lon2);

// End point of a great-circle track. From a pole nothing is written and the
// result is false.
bool ProjectGreatCircleRad(double lat, double lon, double course, double distance,
                           double& outLat, double& outLon);

// Crossing of course1 from point 1 with course2 from point 2: 1 with the
// crossing, or 0 (courses parallel to or along the line between the points).
int IntersectRadialsRad(double lat1, double lon1, double course1, double lat2, double lon2,
                        double course2, double& outLat, double& outLon);

// Crossing of arc a-b with arc c-d: 1 with the crossing, else 0 with the
// candidate nearer a. Two identical great circles or a pair that defines no
// great circle give 0 and write nothing.
int IntersectGreatCircles(double aLat, double aLon, double bLat, double bLon, double cLat,
                          double cLon, double dLat, double dLon, double& outLat, double& outLon);

// The point of the great circle through a and b nearest p: 1, or 0 when p is a
// pole of the circle or a and b coincide.
int NearestPointOnGreatCircle(double aLat, double aLon, double bLat, double bLon, double pLat,
                              double pLon, double& outLat, double& outLon);

// Where the great circle through a and b meets the circle of the given radius
// (an angle) about the centre: 0 none, 1 tangent (both outputs equal), 2 two points.
int IntersectGreatCircleAndCircle(double aLat, double aLon, double bLat, double bLon,
                                  double centreLat, double centreLon, double radius,
                                  double& outLat1, double& outLon1, double& outLat2,
                                  double& outLon2);

// End point of a rhumb line. Nothing is written (false) from a pole or when the
// line would reach or pass a pole.
bool ProjectRhumbLineRad(double lat, double lon, double course, double distance, double& outLat,
                         double& outLon);
