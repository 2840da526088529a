// Where a route turns back at a fix by so much that the fix is flown over
// rather than by: one rule for the lateral guidance that flies the turn, the
// vertical path that measures the way flown and the map that draws it.
#pragma once

#include <cmath>

namespace turn_back {

// Procedure design keeps a fly-by turn within 120 degrees (ICAO Doc 8168
// PANS-OPS Vol II, fly-by waypoints; RTCA DO-236 defines the fly-by
// transition for no wider a track change below FL195); the databases still
// code wider ones. Those up to 150 degrees (RIVRS onto FOXTR, 139) are flown
// by as coded: their lead at the 25-degree bank fits within the 5.5 nm per
// 200 kt of ground speed the turn anticipation reaches at the speeds they are
// flown (210 kt: 5.8 nm, a 150-degree lead). Past that the lead outgrows it,
// the turn starts late and the fix is passed miles off: the fix is flown over.
inline constexpr double kWidestFlyByTurnDeg = 150.0;

// Whether a course change at a fix (degrees, either sign) is flown over it.
inline bool FlownOver(double courseChangeDeg) { return std::fabs(courseChangeDeg) > kWidestFlyByTurnDeg; }

}  // namespace turn_back
