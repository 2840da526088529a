// The constraint a descent is planned down to next. The route is planned no
// further than its first discontinuity: what follows it is not flown until the
// crew joins it, so no path or level-off is taken from it.
#pragma once

struct RouteLeg;
struct RouteRecord;

// From `from` on, the first AT constraint below `below` ft. A discontinuity
// reached first ends the search: the last fix before it the aircraft must
// cross at or below an altitude (AT, AT OR BELOW, a window's top) is where the
// descent is planned to, when below `below`; null when there is none.
RouteLeg* NextDescentLevelOff(RouteLeg* from, double below);

// The E/D: the last runway leg, else the last leg with an altitude constraint,
// of the route up to its first discontinuity; null when there is none.
RouteLeg* EndOfDescentLeg(RouteRecord& route);

// Whether `leg` comes after a discontinuity counted from `from`.
bool BehindDiscontinuity(const RouteLeg* from, const RouteLeg* leg);
