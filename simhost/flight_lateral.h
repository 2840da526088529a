// The lateral path flown, judged from the route's own fixes as recorded (their
// database positions), never from the path the FMC publishes: each frame
// flown in LNAV, the cross-track distance from the line the crew expects the
// aircraft on.
//
// The line: from the fix before leg 1 to leg 1's fix. Leg 1 came by
// sequencing where it was the FMC's next leg and the aircraft was no farther
// from the fix before than a fly-by turn's lead and the width of an offset
// flown or still being left (an offset ended a few miles before a fix leaves
// the aircraft that far out as it passes the fix abeam, and the FMC
// sequences it there). Where leg 1 did not come by sequencing (a direct-to,
// a direct-to the fix already leg 1, seen as the guidance restarting from a
// new FROM point with leg 1 kept; the first leg after a leg that ends where
// the aircraft is, the way out of a hold), or after a turn over 90 degrees (not
// rolled out of on the leg), the line runs from where a turn at the bank limit
// from the aircraft's track meets the straight line to the fix; nothing is
// judged on that turn, which is as long as its angle gives. With a lateral offset
// in force the line is moved by the offset (positive left, as
// RouteRecord.offset).
// Turns in the wind: at a constant bank the ground track of a turn in a steady
// wind is a trochoid, the still-air circle carried down the wind. It curves
// everywhere between the circles at the bank limit at the lowest and the
// highest ground speed it can reach (the true airspeed less and plus the
// wind's speed): the radius of curvature is Vg^2 / (g tan(bank) cos(drift)),
// largest heading down the wind. The bank comes in and goes out at the
// aircraft's roll rate, the turn flown later by the time that takes. So:
// - a fly-by turn begins at most R tan(turn / 2) before its fix (R at the
//   highest ground speed), the roll-in and the guidance's lead before that;
// - where the line begins with a turn, it lies between the line from the
//   tightest turn begun at once and the line from the widest begun after
//   the roll in and out (flown straight on meanwhile); the turn is made to
//   the side the fix lies on from the track, or from the heading where that
//   is the other side (a fix astern in a crosswind may be turned to either
//   way);
// - near the fix between the leg before and leg 1 (within 2 R and the
//   tolerance), the turn there: the nearer of the two lines, and no farther
//   out than the widest turn begun over the fix goes, R (1 - cos(turn)) (at
//   most R), and the way flown while rolling in and out;
// - joining or leaving an offset: the change's width at a 30-degree
//   intercept, a quarter circle at the bank limit for the turns into and out
//   of it, plus the tolerance, along the track;
// - out of a hold, the course from the hold's fix, and after a direct-to the
//   course from where it was made, as well as the line from the turn;
// - on a leg sequenced, its own line from the fix passed as well: the path
//   RNP 1 holds the aircraft to, which a turn begun inside its lead (a fix
//   reached late) rolls out beyond and comes back to;
// - within 2 R and the tolerance past such a turn, as at a fly-by fix.
// A vectors leg (a heading or a track no fix ends) is judged by the heading
// (or track) flown, magnetic by the simulated world's variation, not by a
// line: within the heading tolerance once the turn onto it is over, the
// turn taking no longer than its angle at the rate of a turn at the bank
// limit, the roll in and out, from the first frame flown on it in LNAV.
// Not judged: holds (a hold's own check), legs without a position (to an
// altitude, a DME distance, a discontinuity), frames on the ground or out of LNAV.
#pragma once

#include "simhost/flight_expectations.h"
#include "simhost/flight_recorder.h"

namespace sim {

// The intercept a crew expects onto a parallel offset.
inline constexpr double kOffsetInterceptDeg = 30.0;
// The turns into and out of that intercept, and one at a fix met on the way:
// this many degrees at the bank limit.
inline constexpr double kOffsetJoinTurnsDeg = 90.0;

struct LateralLimits {
  double toleranceNm = 1.0;
  double bankLimitDeg = 25.0;       // the bank LNAV turns at
  double rollRateDegPerSec = 5.0;   // how fast the aircraft banks
  // A heading (or track) leg no fix ends, vectors: flown on its heading
  // within this, once the turn onto it at the bank limit and the roll rate
  // is over; 0 leaves such legs unjudged.
  double headingToleranceDeg = 0.0;
};

// Cross-track distance from the line at most the tolerance (plus what a turn
// or an offset's join gives, above) at every frame judged.
FlightVerdict CheckLateralPath(const FlightRecording& r, const LateralLimits& limits);

}  // namespace sim
