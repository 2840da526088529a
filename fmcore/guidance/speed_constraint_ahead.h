// The speed constraints of the route ahead that the climb and the cruise slow
// down for: a speed at a fix is a limit where the aircraft passes it, whether
// the fix lies in the climb, past the top of climb or on a leg the crew typed
// it on in flight.
#pragma once

#include <cstdint>

struct VnavTick;

// The speed word (CAS, or Mach x 1000 above 400) flown without the route's
// speed constraints, limited to the lowest one the aircraft must fly at now:
// that of the fix being turned at until abeam, and that of each fix ahead
// lying within the level deceleration at idle from the unlimited speed to its
// speed (with the time the thrust takes to come back), ended at the fix or
// where LNAV begins the turn there (speed_constraint_turn.h). Measured from the
// unlimited speed, the point where the slow-down begins does not move as the
// aircraft slows. `climbLeftNm`, the distance to the top of climb: for a fix
// past it the climb is flown no faster than the speed from which the level
// slow-down at the cruise level, begun where the autopilot has rounded the
// climb into that level, reaches the fix's speed by the fix (slowing in the
// last of the climb, the aircraft arrives at the cruise level still fast and
// slows level no quicker). The climb's speed comes down with the room left,
// not at once to the fix's: the climb stays as fast as the fix allows.
//
// `from` says which speed a slow-down that begins at the fix's own distance is
// measured from. The climb and the cruise hold their speed with the thrust, so
// the aircraft may fly faster than their target a while (the speed the level-off
// at the top of climb adds, which the thrust takes time to take off): the
// slowing is measured from that speed, as the aircraft must lose it too. The
// descent rides a band above its path speed and keeps measuring from the
// target.
enum class SlowDownFrom { kTarget, kFasterOfTargetAndFlown };
// `ends` says where the slowing is to be over. The climb and the cruise fly
// their own speed up to the slow-down: it ends where LNAV begins the turn at
// the fix. The descent's path already has its speed changes placed where the
// turns pass their fixes; slowing sooner than it would take the aircraft
// above the path at idle, so its backstop keeps to the fix.
enum class SlowDownEnds { kAtTheFix, kWhereTheTurnBegins };
int32_t SlowForSpeedConstraintsAhead(const VnavTick& t, int32_t word, double climbLeftNm = 0.0,
                                     SlowDownFrom from = SlowDownFrom::kTarget,
                                     SlowDownEnds ends = SlowDownEnds::kAtTheFix);

// The ground distance a level slow-down at idle takes from the present
// altitude: the deceleration is the air's, in the air's temperature (a warm day
// stretches it), flown at the present ground speed (a tailwind stretches it
// over the ground, a headwind shortens it).
double LevelSlowDownOverGround(const VnavTick& t, double fromCas, double toCas);
// The same at another altitude (the cruise level, for a slow-down past the top
// of climb).
double LevelSlowDownOverGround(const VnavTick& t, double fromCas, double toCas, double altitudeFt);

// The highest CAS, at most fromCas, from which the level slow-down at an
// altitude reaches toCas within a ground distance (toCas when none fits).
double SpeedSlowingWithin(const VnavTick& t, double toCas, double fromCas, double distanceNm, double altitudeFt);
