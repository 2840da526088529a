// The target cue of a TCAS resolution advisory: the pitch change that would
// fly the advisory's vertical speed.
#pragma once

#include <optional>

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// Radians of flight path change from the current vertical speed (token 65 raw)
// to the target (ft/min) at the true airspeed (knots); 0 below 1 ft/s.
double TargetPathAngleDelta(double targetVs, double trueAirspeedKnots, double verticalSpeedRaw);

// Whether this frame shows the cue: a valid IRS, TCAS working in TA/RA and an
// advisory with a limit set, read from the record as it stands now.
bool VerticalSpeedCueShown(const EadiModule& m);

void DrawVerticalSpeedCue(EadiModule& m, gfx::Canvas& c);
