// How far over the ground the climb to a cruise level and the descent from it
// take, worked out from the stand-in aircraft's own model (the climb thrust of
// its engines, its drag polar, its idle) at the plan's weight, temperature and
// winds; and the highest level a route leaves a cruise at. The generator draws
// a level among those this model says the route holds.
#pragma once

#include <cstddef>

namespace flightgen {

struct FlightPlan;

// Ground distance (nm) from brake release to where the aircraft levels at
// `levelFt`: at the climb thrust limit, 250 kt below 10000 ft, then the climb
// speed, each step in the wind blowing at its height along the leg flown there.
double ClimbGroundNm(const FlightPlan& plan, int levelFt);

// The altitude (ft) that climb to the plan's level reaches `shortNm` before
// the fix of leg `leg` (its distance along the legs), held level at the
// climb's caps on the way.
double ClimbAltitudeBeforeFixFt(const FlightPlan& plan, size_t leg, double shortNm);

// The T/D (nm along the route from the runway) at `levelFt`: the idle descent
// at the descent speed, each step in the wind along the leg flown there, taken
// back up from where the route's path passes its anchor
// (SampleRoute::descentAnchorFt). The crew's caps in the descent are left
// out: the FMC meets them with a steeper path below its T/D (flown, a cap of
// 7000 ft typed at TUMWA left the T/D of FL110 where it was).
double TopOfDescentNm(const FlightPlan& plan, int levelFt);

// The cruise (nm) the model leaves at `levelFt`, the plan's winds laid out
// for that level: the T/D less the T/C.
double ModelCruiseNm(const FlightPlan& plan, int levelFt);

// The cruise (nm) the model leaves at `levelFt` for the crew to act in: as
// ModelCruiseNm, the T/D taken no later than where the steepest path the
// aircraft holds (idle, the speedbrake at the flight detent) from the level
// meets each cap typed or published at a descent fix below it. Steeper than
// that no FMC descends: a cap close under the level takes the cruise away.
double CrewCruiseNm(const FlightPlan& plan, int levelFt);

// The model against 1899 flights flown (seeds 1-500, 4801-5600, 8801-9600):
// their cruise (the FMC's T/D less the T/C as flown) was 0.4 nm shorter than
// the model's on average, and more than 8 nm shorter in 2 % of them (spread
// over the levels, weights, temperatures and the crew's caps in the climb).
// (A short cruise the model gets wrong is the FMC's to fly.)
inline constexpr double kCruiseModelMarginNm = 8.0;

}  // namespace flightgen
