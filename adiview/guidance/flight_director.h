// The aircraft symbol with the flight director in its two styles (split cue:
// crossed pitch and roll bars; single cue: a V-shaped command bar) and the
// amber "ATT" flag of an attitude failure.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

void DrawFlightDirectorSplitCue(EadiModule& m, gfx::Canvas& c);
void DrawFlightDirectorSingleCue(EadiModule& m, gfx::Canvas& c);
