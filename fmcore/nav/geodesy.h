// The FMC's navigation maths on a spherical earth, in degrees (north and east
// positive) and nautical miles. Stateless, apart from the magnetic model that
// ProjectRhumbLineMagnetic evaluates.
#pragma once

#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "fmcore/nav/geodesy_radian.h"
#include "fmcore/nav/numeric_helpers.h"

// Great-circle distance in nm (earth radius 3438 nm); below 1e-6 it is 0.
double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);

// Distance (nm) and initial true course (radians 0..2 pi). Due north gives 2 pi,
// two equal positions pi; from the north pole pi, from the south pole 0.
void DistanceAndCourse(double lat1, double lon1, double lat2, double lon2, float& distance,
                       float& course);

// End point along a great circle / a rhumb line; distance nm, true course degrees.
void ProjectGreatCircle(double lat, double lon, double distance, double course, double& outLat,
                        double& outLon);
void ProjectRhumbLine(double lat, double lon, double distance, double course, double& outLat,
                      double& outLon);
// The same along a rhumb line from runway data: distance in FEET, MAGNETIC course.
void ProjectRhumbLineMagnetic(double lat, double lon, double feet, double magneticCourse,
                              double& outLat, double& outLon);

// Crossing of true course1 from point 1 with course2 from point 2 (degrees):
// 1 with the crossing and its distance from point 1, or 0 when they do not
// cross or the crossing lies more than 700 nm from either point.
int IntersectCourses(double lat1, double lon1, double lat2, double lon2, double course1,
                     double course2, double& outLat, double& outLon, double& distance);

// Where the leg from point 1 to point 2 crosses the circle of `radius` nm about
// the fix: 1 with the point, or 0.
int IntersectCourseCircle(double lat1, double lon1, double lat2, double lon2, double fixLat,
                          double fixLon, double radius, double& outLat, double& outLon);

// Signed cross-track distance (nm, positive right of the line) of a point at
// `distance` nm on course1 from the line's start, the line having course2.
double CrossTrackDistance(float course1, float course2, double distance);
