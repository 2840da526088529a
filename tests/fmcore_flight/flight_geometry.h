// Positions on the FMC's sphere (radius 3438 nm) computed by GeographicLib, the
// independent oracle of the flown tests: great-circle distances and courses and
// the cross-track distance of a point from the great circle FROM-TO.
#pragma once

namespace flight {

double OracleDistanceNm(double lat1, double lon1, double lat2, double lon2);
// Initial true course of the great circle from 1 to 2, 0-360.
double OracleCourseDeg(double lat1, double lon1, double lat2, double lon2);
// Distance of P from the great circle through FROM and TO, right of the
// FROM-TO direction positive.
double OracleCrossTrackNm(double fromLat, double fromLon, double toLat, double toLon, double lat, double lon);

}  // namespace flight
