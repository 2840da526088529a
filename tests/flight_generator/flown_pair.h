// The way the aircraft flies between two descent constraints as LNAV steers
// it, step by step over the ground: the turn anticipation and the intercept
// bands of the FMC's lateral guidance, the autopilot's bank for a heading
// error, its bank limit and roll rate, and the plan's wind on every track.
// After a large fly-by turn LNAV does not roll out on the leg's line: it
// steers for the next fix, biased toward the line, and passes nearest the fix
// it turned at well into the turn. From there to the next fix the way flown is
// much shorter than the arc and the leg that a circle tangent to both would
// give.
#pragma once

#include <cstddef>
#include <vector>

#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/shortest_way.h"

namespace flightgen {

// The way flown from where the path passes nearest the fix of descent leg
// `upper` to where it passes nearest the fix of leg `lower`, at `casKt`,
// descending from `fromFt` to `toFt` (the air the turns are flown in). Empty
// when the legs have no fix to steer for (a leg without a position).
std::vector<FlownPiece> FlyPair(const FlightPlan& plan, size_t upper, size_t lower, double casKt, int fromFt,
                                int toFt);

}  // namespace flightgen
