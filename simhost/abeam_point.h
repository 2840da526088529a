// Whether a point lies abeam the aircraft or behind it: the bearing to it is at
// least a right angle off the track flown. A crew told to act once past a fix
// waits for this; the FMC may have sequenced the fix well before it (a fix
// with little turn goes up to the turn's roll-in lead early).
#pragma once

namespace sim {

bool AbeamOrBehind(double lat, double lon, double trackDeg, double pointLat, double pointLon);

}  // namespace sim
