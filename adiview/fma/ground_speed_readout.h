// The classic annunciator's ground speed readout.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// "GS%3d" at the top left while the IRS is valid and a ground speed is known.
void DrawGroundSpeedReadout(EadiModule& m, gfx::Canvas& canvas);
