// A difference carried between where the descent path is read and where the
// distance to go puts the aircraft on it. The distance to go jumps where the
// way it is measured changes (a hold left, a fix sequenced in its turn, a
// turn back onto a leg measured to where its fix comes abeam) while
// the aircraft itself does not move: the jump is carried and given back at a
// rate VNAV follows well inside the crew's tolerance.
#pragma once

struct DescentPathBuffer;
struct DescentPathExtent;
struct GuidanceState;
struct VnavTick;

// When leg 1 was sequenced since the last tick, or the distance to it is
// measured another way (see Leg1PassedAbeam), carries the jump of the
// along-path position from where the last reading and the closure since put
// it. In the turn onto leg 1 that follows, a difference carried ahead is
// taken up as the turn's measure runs ahead of the closure, the position
// moving at the closure meanwhile. `pos` (nm) has any difference still
// carried in it; returns the position with the new difference carried instead.
double CarryAcrossSequencing(VnavTick& t, double pos);

// Flown away from leg 1's fix (turning back to it after a hold left, or after
// a fly-over fix) the distance to go grows while the route stays the same:
// the path waits where it was read last, the growth carried like a jump, so
// that VNAV holds its altitude rather than climb back up the path. `pos` (nm)
// has any difference still carried in it; returns the position to read.
double WaitWhileFlownAway(VnavTick& t, double pos);

// Gives back a step of the difference carried (none while the aircraft flies
// away from leg 1's fix: the path waits; of a difference ahead in the turn
// onto leg 1, which the turn takes up, only what is needed to have it all
// back by the next constraint's margin), the path's gradient `gradient`
// (ft per ft) at the place it is read: at the steady rate, or faster where the
// rest would not be given back by the next fix with an altitude constraint.
// Returns how fast that moves the path's altitude (ft/min, up positive), for
// VNAV to fly with it. With `underPath` (the aircraft below the path by more
// than it is captured within) a difference carried ahead, whose giving back
// raises the path away from the aircraft, is given back at most half as fast
// as the aircraft flies, but as fast as the next constraint needs.
double EaseCarriedPathOffset(VnavTick& t, double gradient, bool underPath);

// A route made active rebuilt the path under an aircraft in the descent: the
// new path may stand lower where the aircraft flies, the constraints that held
// the old one up being behind it or gone. The aircraft takes up the new path
// where it stands at the altitude the last tick read the old one at (in a
// hold, once the hold is left), the jump carried and given back by the next
// fix with an altitude constraint. On or below the new path it reads it as it
// stands. `pos` (nm) has any difference still carried in it; returns the
// position to read.
double RejoinRebuiltPath(VnavTick& t, const DescentPathBuffer& b, const DescentPathExtent& e, double pos);
