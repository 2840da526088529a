// Whether a point lies abeam the aircraft or behind it: the bearing to it is at
// least a right angle off the track flown. A crew told to act once past a fix
// waits for this: the FMC sequences a fly-by fix at its turn's lead plus a
// roll-in allowance, so even a fix with little turn leaves leg 1 short of it.
#pragma once

namespace sim {

bool AbeamOrBehind(double lat, double lon, double trackDeg, double pointLat, double pointLon);

}  // namespace sim
