// How far from a constrained fix the aircraft passes when it flies by the fix:
// the arc of a turn at the autopilot's bank limit cuts the corner, by
// R (1 / cos(turn / 2) - 1) for an arc begun where it meets the inbound course;
// LNAV begins it a little earlier, and a headwind tightens it over the ground.
// A constraint is read at the closest approach, so the distance it is read
// within grows with the turn.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/flight_generator/flight_plan.h"

namespace flightgen {

// Procedure design keeps a fly-by turn within 120 degrees (ICAO Doc 8168
// PANS-OPS Vol II, fly-by waypoints); a wider turn back is flown over its fix.
// The sample database codes turns of up to 139 degrees fly-by (RIVRS onto
// FOXTR), and the aircraft's turn anticipation reaches 5.5 nm per 200 kt of
// ground speed: at the 210 kt such turns are flown at, the lead of a
// 150-degree turn at the 25-degree bank (5.7 nm). Wider turns are flown over.
inline constexpr double kWidestFlyByTurnDeg = 150.0;
// A fix flown over is passed within 0.3 nm (the fly-over passage), or abeam
// within RNAV 1's 1 nm when the wind carries the aircraft past it.
inline constexpr double kFlyOverPassNm = 0.3;
inline constexpr double kFlyOverAbeamNm = 1.0;
inline bool FlownOverTurn(double turnDeg) { return std::fabs(turnDeg) > kWidestFlyByTurnDeg; }

struct FixTurn {
  int leg = 0;
  double turnDeg = 0;
  double groundSpeedKt = 0;  // the most it may be there: the speed allowed, the TAS, the wind
  double insideNm = 0;       // how far inside the fix the arc passes
  // How much shorter the route flown is, on each side of the fix, than the
  // legs to and from it: R (tan(A/2) - A/2) for a course change A.
  double halfCornerNm = 0;
  // How much shorter the way flown from the inbound leg to where the turn
  // passes nearest the fix (where a constraint there is read) is than the leg
  // to the fix: LNAV begins the turn a lead early, so it passes nearest before
  // the arc's middle and cuts more than halfCornerNm on this side.
  double readCutNm = 0;
  // The arc itself, for the wind on each of its tracks: its radius in still
  // air, the turn's sign (right positive), and how much of the arc is flown
  // before the read point (the whole arc when it is read on the line after).
  double radiusNm = 0;
  double signedTurnDeg = 0;
  double arcToReadNm = 0;
  // A turn back flown over the fix: how much longer the way out of the fix is
  // than the leg out (the arc from the fix and the tangent line from it to the
  // next fix, in still air); 0 for a fly-by.
  double extraAfterNm = 0;
  bool flownOver = false;
  double ArcNm() const { return radiusNm * turnDeg * std::numbers::pi / 180.0; }
};

// Each constrained fix with a turn after it (fly-by), in route order.
std::vector<FixTurn> ConstrainedFixTurns(const FlightPlan& plan);

// The turn at each leg's fix, in route order (a straight-on FixTurn at the
// first and last).
std::vector<FixTurn> RouteTurns(const FlightPlan& plan);

// The turn at the fix of leg `fix` reached by the crew's direct-to out of a
// discontinuity before it, left open and flown into: the aircraft goes on
// along the course into the fix before the gap for `heldSeconds`, turns
// toward the fix and flies straight to it. Where that is depends on the
// speed held, so of the turns from anywhere it may be (held at the slowest
// ground speed up to 320 kt at the cruise level with the wind behind) the
// one that passes farthest inside the fix; never less than the route's own.
FixTurn DirectToFixTurn(const FlightPlan& plan, size_t fix, int heldSeconds);

// The distance constraints are read within: kConstraintApproachNm, or more where
// a turn needs it (rounded up to a tenth of a mile); *why names the fix.
double ConstraintApproachNm(const FlightPlan& plan, std::string* why);

// True when a constrained fix turns the route by more than 90 degrees.
bool HasLargeTurnAtConstrainedFix(const FlightPlan& plan);

}  // namespace flightgen
