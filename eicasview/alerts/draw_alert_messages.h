// The crew alert area at the upper left: RECALL, the page text and the lines.
#pragma once

#include "eicasview/frame/eicas_state.h"
#include "host/gfx/canvas.h"

void DrawAlertMessages(const EicasModule& m, const AlertRecord& record, gfx::Canvas& canvas);
