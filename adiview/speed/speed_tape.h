// The tape layout's airspeed tape: moving scale, speed window with rolling
// digits, limit bars, speed markers, selected speed, trend, ground speed and Mach.
#pragma once

#include <vector>

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// The lower edges (upward bar) or upper edges (downward bar) of the limit
// squares of side n, from the limit's y every 2 n pixels while the edge is
// short of the end; only squares that can reach the band top..bottom, in the
// bar's own phase. None for a non-finite limit.
std::vector<double> LimitBarEdges(double limitY, double n, double top, double bottom, bool upward);

void DrawSpeedTape(EadiModule& m, gfx::Canvas& c);
