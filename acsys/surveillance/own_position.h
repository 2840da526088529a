// The aircraft's position from the simulator's tokens 71 and 72.
#pragma once

namespace acsys {

// Token 71 (latitude in its raw unit) in degrees north.
double LatitudeFromToken(double token71);
// Token 72 (longitude in its raw unit) in degrees east, -180..180.
double LongitudeFromToken(double token72);

}  // namespace acsys
