// The lateral path flown, judged from the route's own fixes as recorded (their
// database positions), never from the path the FMC publishes: each frame
// flown in LNAV, the cross-track distance from the line the crew expects the
// aircraft on.
//
// The line: from the fix before leg 1 to leg 1's fix; where leg 1 did not come
// by sequencing (a direct-to, the first leg after a leg that ends where the
// aircraft is, the way out of a hold), or after a turn over 90 degrees (not
// rolled out of on the leg), the line runs from where a turn at the bank limit
// from the aircraft's track meets the straight line to the fix; nothing is
// judged on that turn, which is as long as its angle gives. With a lateral offset
// in force the line is moved by the offset (positive left, as
// RouteRecord.offset).
// What the crew accepts besides:
// - near the fix between the leg before and leg 1 (within 2 R and the
//   tolerance), the turn there: the nearer of the two lines, and no farther
//   out than a turn begun over the fix goes, R (1 - cos(turn)) (at most R),
//   R the radius at the bank limit at the frame's ground speed;
// - joining or leaving an offset: the change's width at a 30-degree
//   intercept, a quarter circle at the bank limit for the turns into and out
//   of it, plus the tolerance, along the track;
// - out of a hold, the course from the hold's fix, and after a direct-to the
//   course from where it was made, as well as the line from the turn;
// - within 2 R and the tolerance past such a turn, as at a fly-by fix: the
//   wind bends the turn off the still-air circle.
// Not judged: holds (a hold's own check), legs without a position (to an
// altitude, a discontinuity), frames on the ground or out of LNAV.
#pragma once

#include "simhost/flight_expectations.h"
#include "simhost/flight_recorder.h"

namespace sim {

// The autopilot's bank limit in LNAV, and the intercept a crew expects onto a
// parallel offset.
inline constexpr double kLateralBankLimitDeg = 25.0;
inline constexpr double kOffsetInterceptDeg = 30.0;
// The turns into and out of that intercept, and one at a fix met on the way:
// this many degrees at the bank limit.
inline constexpr double kOffsetJoinTurnsDeg = 90.0;

// Cross-track distance from the line at most toleranceNm (plus what a turn
// or an offset's join gives, above) at every frame judged.
FlightVerdict CheckLateralPath(const FlightRecording& r, double toleranceNm);

}  // namespace sim
