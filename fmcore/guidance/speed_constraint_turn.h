// Where the turn at a speed-constrained fly-by fix begins. LNAV sequences a
// fly-by fix and rolls into its turn R tan(A/2) (plus the roll-in lead) before
// the fix, R the radius at the bank limit; the radius grows with the square of
// the true airspeed, so a turn entered above the fix's speed swings wider and
// cuts further inside the fix than one flown at it. The aircraft is to be at
// the fix's speed where the turn begins, not only at the fix.
#pragma once

struct RouteLeg;
struct VnavTick;

// How far before `leg`'s fix the turn LNAV flies there begins, flown at `cas`
// at `altitudeFt` in the air's temperature: 0 for a fix flown over (a turn
// back, a fly-over fix), one with no leg after it, a hold or a leg the guidance
// ends by its own rule, and for no turn.
double TurnBeginsBeforeFixNm(const VnavTick& t, const RouteLeg& leg, double cas, double altitudeFt);
