// VNAV's distances and the predictions' measured along the path LNAV flies
// rather than from fix to fix: a fly-by turn cuts the corner between its two
// legs, so the route flown is shorter than the sum of the legs by
// R (2 tan(A/2) - A) for a course change A at turn radius R, and by what the
// forecast wind carries the aircraft through the turn (turn_in_wind.h): the
// wind, not the arc, decides a large turn on a short leg. Each fix stands on
// the route so measured where its turn passes it, the middle of the arc: an
// altitude constraint there is met abeam the fix, and the T/D the predictions
// publish is where VNAV starts down.
#pragma once

#include <cstdint>

struct AutoflightRecord;
struct GuidanceState;
struct RouteLeg;
struct RouteRecord;
struct TurnCuts;
struct VnavTick;

// LNAV turns short of this leg's fix onto the next leg (a fly-by fix with a
// leg after it, neither a hold nor a leg the guidance ends by its own rule).
bool FlownByTurn(const RouteLeg& leg);

// Works out the corner each fly-by turn of the route cuts, at the radius of the
// speed and altitude predicted at its fix (`tasNow` where none is), the turn
// onto leg 1 from the route's FROM point (the present position `lat`/`lon`
// without one). Once per prediction run: VNAV reads the same table until the next.
void RefreshTurnCuts(TurnCuts& cuts, const RouteRecord& route, const AutoflightRecord* autoflight, double tasNow,
                     double lat, double lon);

// What to add to the distance from the present position to the leg `end`
// summed from fix to fix (distance to leg 1 plus the legs' distances) to have
// it along the turns to where `end`'s turn passes its fix: while the turn onto
// leg 1 is still flown, the rest of its arc (and the straight before LNAV rolls
// into it) in place of the straight line to leg 1; the halves of the corners
// from leg 1 to `end` taken off. 0 without an end.
double TurnPathCorrection(const VnavTick& t, const RouteLeg* end);

// Whether the distance to leg 1 is measured to where its fix comes abeam: the
// turn back onto the leg (less than a right angle, a turn flown wide coming
// back on an intercept) passes the fix before the aircraft is on the leg's line.
bool Leg1PassedAbeam(const VnavTick& t);

// The straight LNAV flies before it rolls into the turn onto leg 1, as the
// distance to leg 1 measures it: read only while the crossing of the present
// track with the leg reads before leg 1's fix along the track, which turns
// over where the turn left passes a right angle.
enum class RollInReading : int32_t { kNoTurn = 0, kNotRead = 1, kRead = 2 };
struct RollInStraight {
  RollInReading reading = RollInReading::kNoTurn;
  double nm = 0.0;  // 0 when not read
};
RollInStraight Leg1RollInStraight(const VnavTick& t);

// The ground speed at which VNAV's distance to go shrinks: the ground speed
// itself on a leg and along the arc of a turn measured as one; the part of it
// toward leg 1's fix where the distance to it is the straight one and the
// track points elsewhere (turning after a hold exit or a fly-over fix, or
// intercepting a leg). Never below 0: flown away from the fix, the path waits.
double DistanceToGoClosureSpeed(const VnavTick& t);

// The turn onto leg 1 still flown (after a fly-by fix sequenced, or out of a
// hold), for the predictions: what its way adds to the straight distance from
// the present position to leg 1, 0 when none is flown.
double TurnOntoLeg1Correction(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1,
                              const AutoflightRecord* autoflight);
// The point `nm` along that way; false (nothing written) when no turn is flown
// or `nm` lies beyond it.
bool PointAlongTurnOntoLeg1(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1,
                            const AutoflightRecord* autoflight, double nm, double& lat, double& lon);
