// How far before a fly-by fix a turn at the autopilot's bank limit begins:
// the tangent of the turn, R tan(A/2), for the course change A from the track
// flown into the fix to the bearing from the fix to the next one, R the
// radius at the highest ground speed the turn can reach (the true airspeed
// and the wind's speed together), V^2 / (g tan 25 deg); plus the roll to that
// bank, flown nearly straight. No turn begins farther out: a leg 1 that gives
// way farther from its fix than this was not sequenced but left.
#pragma once

namespace sim {

// The course change (degrees, 0..180) from `trackDeg` (true) to the bearing
// from the fix to the next fix.
double CourseChangeAtFixDeg(double trackDeg, double fixLat, double fixLon, double nextLat, double nextLon);

// The turn's lead (nm) for that course change at the true airspeed and wind
// speed given (kt).
double FlyByTurnLeadNm(double courseChangeDeg, double trueAirspeedKt, double windKt);

}  // namespace sim
