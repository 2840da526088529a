// The EICAS gauge's callback: install, connect, panel open and close, and the
// pre-draw that blanks or fades and draws one whole frame.
#pragma once

#include "eicasview/frame/eicas_state.h"
#include "host/gauge/gauges.h"

void HandleEicasService(EicasModule& m, GAUGEHDR* gauge, SINT32 service);

// One powered frame on the element's surface: the alerts, the engines, TAT and
// the V row.
void DrawEicasFrame(EicasModule& m, gfx::Canvas& canvas);
