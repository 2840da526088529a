// One powered frame of the EADI: the renderers in their fixed order for the
// layout and the flight director style that the option bits select.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// Needs the systems record and the FMC's pointer table (the pre-draw ends the
// frame before without them).
void DrawEadiFrame(EadiModule& m, gfx::Canvas& c);
