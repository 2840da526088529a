// Great-circle distance and bearing from the aircraft to a station, as the navaid
// scan and the tuned-station measurement take them.
#pragma once

namespace acsys {

// Positions in degrees, north and east positive. distanceNm: great-circle
// distance (earth radius 3438 nm). bearingRad: true bearing in 0..2 pi less the
// magnetic variation magVarDeg (degrees, east positive), not normalised. Always
// finite for finite positions.
void NavaidDistanceBearing(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double magVarDeg,
                           double* distanceNm, double* bearingRad);

}  // namespace acsys
