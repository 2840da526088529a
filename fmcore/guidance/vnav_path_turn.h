// Where the descent path changes its gradient (a slow-down after an idle
// stretch, the T/D, the end of a constrained segment) the aircraft cannot
// change its vertical speed at once: the autopilot takes it from one rate to
// the other at a limited vertical acceleration. VNAV flies the path's rate
// averaged over the time that change takes, centred on the break: the
// aircraft then turns from one slope to the other along a curve that leaves
// the path by the least the change allows, half before the break and half
// after, instead of carrying the whole change past the break.
#pragma once

struct DescentPathBuffer;
struct DescentPathExtent;

// The autopilot's vertical acceleration in a change of vertical speed: about
// a tenth of g (ft/min per second), what a transport autopilot flies for the
// passengers' comfort.
inline constexpr double kPathTurnFpmPerSec = 0.1 * 32.174 * 60.0;

// The gradient (ft per ft, positive down) VNAV flies at `pos` nm along the
// path, the path coming toward the aircraft at `closureKt`: the path's own
// gradient there, or near a change of gradient its mean over the window in
// which the autopilot changes the rate from one slope's to the other's.
// Above the path's top `slopeAboveTop` (the slope it is read on there); past
// its end level.
double PathGradientFlown(const DescentPathBuffer& b, const DescentPathExtent& e, double pos, double closureKt,
                         double slopeAboveTop);
