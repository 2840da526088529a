// The FMC's navigation maths on a spherical earth, in degrees (north and east
// positive) and nautical miles. Stateless, apart from the magnetic model that
// ProjectRhumbLineMagnetic evaluates.
#pragma once

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "fmcore/nav/geodesy_radian.h"
#include "fmcore/nav/numeric_helpers.h"

// The FMC's haversine converts with pi to 11 places (geo::kNavDegreeAngles); acsys's
// navaid bearing and the EHSI's distance keep their own (9 places, other order
// of operations), so the three stay apart.
// Great-circle distance in nm (earth radius 3438 nm); below 1e-6 it is 0.
double GreatCircleDistance(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

// Distance (nm) and initial true course (radians 0..2 pi). Due north gives 2 pi,
// two equal positions pi; from the north pole pi, from the south pole 0.
void DistanceAndCourse(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, float& distanceNm,
                       float& courseRad);

// End point along a great circle / a rhumb line; distance nm, true course degrees.
void ProjectGreatCircle(double latDeg, double lonDeg, double distanceNm, double courseDeg, double& outLatDeg,
                        double& outLonDeg);
void ProjectRhumbLine(double latDeg, double lonDeg, double distanceNm, double courseDeg, double& outLatDeg,
                      double& outLonDeg);
// The same along a rhumb line from runway data: distance in FEET, MAGNETIC course.
void ProjectRhumbLineMagnetic(double latDeg, double lonDeg, double distanceFt, double magneticCourseDeg,
                              double& outLatDeg, double& outLonDeg);

// Crossing of true course1 from point 1 with course2 from point 2 (degrees):
// 1 with the crossing and its distance from point 1, or 0 when they do not
// cross or the crossing lies more than 700 nm from either point.
int IntersectCourses(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double course1Deg,
                     double course2Deg, double& outLatDeg, double& outLonDeg, double& distanceNm);

// Where the leg from point 1 to point 2 crosses the circle of `radiusNm` about
// the fix: 1 with the point, or 0.
int IntersectCourseCircle(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double fixLatDeg,
                          double fixLonDeg, double radiusNm, double& outLatDeg, double& outLonDeg);

// Signed cross-track distance (nm, positive right of the line) of a point at
// `distanceNm` on course1Rad from the line's start, the line having course2Rad.
double CrossTrackDistance(float course1Rad, float course2Rad, double distanceNm);
