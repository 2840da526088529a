// The shortest way an aircraft can fly on from where a fly-by turn passes
// nearest its fix: the rest of the turn at the autopilot's bank limit (the
// still-air radius of turn_geometry.h) until its track points at the next fix,
// then straight to it. Nothing turning at that bank flies a shorter way, and
// after a large turn onto a short leg the way flown comes close to it (the
// aircraft heads for the fix rather than rolling out on the leg's line first):
// well short of the legs less a circle's corners.
#pragma once

#include <cstddef>
#include <vector>

#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/turn_geometry.h"

namespace flightgen {

// One stretch of the way flown, with the track its wind is taken on.
struct FlownPiece {
  double courseDeg = 0;
  double nm = 0;
};

// After a turn larger than this the aircraft heads for the next fix rather
// than rolling out on the leg's line first.
inline constexpr double kHeadsForNextFixTurnDeg = 90.0;
bool HeadsForNextFix(const FixTurn& turn);

// From where the turn at leg `upper`'s fix passes nearest it to where the
// turn at leg `lower`'s fix does: after each large turn (at `upper` or a fix
// between) the rest of the turn and straight to the next fix, elsewhere the
// legs less their corners. Empty where a leg has no position.
std::vector<FlownPiece> ShortestWay(const FlightPlan& plan, const std::vector<FixTurn>& turns, size_t upper,
                                    size_t lower);

}  // namespace flightgen
