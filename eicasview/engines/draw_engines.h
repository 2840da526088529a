// The engine renderers, drawn in this order on the cleared element: N1 dials with
// the thrust reference and limit texts, TAT, EGT dials.
#pragma once

#include "eicasview/engines/engine_inputs.h"
#include "host/gfx/canvas.h"

void DrawN1AndThrustReference(EicasModule& m, const EnginesFrame& f, gfx::Canvas& canvas);
void DrawTat(const EicasModule& m, gfx::Canvas& canvas);
void DrawEgtDials(const EicasModule& m, const EnginesFrame& f, gfx::Canvas& canvas);
