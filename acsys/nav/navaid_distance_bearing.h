// Great-circle distance and bearing from the aircraft to a station, as the navaid
// scan and the tuned-station measurement take them. Kept apart from the FMC's
// DistanceAndCourse and the EHSI's DistanceAndTrueBearing, which use the same
// haversine: this one converts with pi to 9 places (the FMC's with 11) in its
// own order (west-positive longitudes, each converted on its own), so the
// stations it finds and the bearings it reports are pinned to these figures.
#pragma once

namespace acsys {

// Positions in degrees, north and east positive. distanceNm: great-circle
// distance (earth radius 3438 nm). bearingRad: true bearing in 0..2 pi less the
// magnetic variation magVarDeg (degrees, east positive), not normalised. Always
// finite for finite positions.
void NavaidDistanceBearing(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double magVarDeg,
                           double* distanceNm, double* bearingRad);

}  // namespace acsys
