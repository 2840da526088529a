// VNAV's distances measured along the path LNAV flies rather than from fix to
// fix: a fly-by turn cuts the corner between its two legs, so the route flown
// is shorter than the sum of the legs by R (2 tan(A/2) - A) for a course change
// A at turn radius R. After a large turn the distance to go read from fix to
// fix would leave the aircraft high at the next constraint.
#pragma once

struct AutoflightRecord;
struct RouteLeg;
struct VnavTick;

// What the fly-by turns from `first` on cut off the route: each turn's corner,
// at the radius of the speed and altitude predicted at its fix (`tasNow` where
// none is), up to the first AT constraint or `end`, whichever comes first. The
// leg into `first` is `legIn` nm long on `courseInRad` (true). The predictions
// place the T/D with it as VNAV measures its distance to go with it.
double CornerCutsAhead(const AutoflightRecord* autoflight, double tasNow, const RouteLeg& first, double legIn,
                       double courseInRad, const RouteLeg* end);

// What to add to the distance from the present position to the end of descent
// summed from fix to fix (distance to leg 1 plus the legs' distances) to have
// the aircraft's place on the descent path as it flies: while the turn onto
// leg 1 is still flown, the rest of its arc in place of the straight line to
// leg 1, and the corners the fly-by turns cut from leg 1 up to the next AT
// constraint taken off. The path's points stand at the fixes' distances, so
// at an AT constraint's fix the distance is the fixes' own: the corners of the
// stretch to it are flown by descending a little earlier, and those after it
// are counted once it is passed. Each turn's radius is that of the speed and
// altitude predicted at its fix. 0 without an end of descent on the route, or
// with an offset.
double TurnPathCorrection(const VnavTick& t);
