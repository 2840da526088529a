// The localizer scale at the bottom (expanded on the final approach), the
// glideslope scale at the right, their pointers, and the rising runway that
// takes the localizer pointer's place below 2500 ft radio altitude.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

constexpr int32_t NAV_NO_LOCALIZER = 0x0800;  // 108.00 MHz

// The runway's top at a radio altitude: from 200 ft down it rises from 0.8 H
// to R / 5 below the attitude centre.
double RisingRunwayTop(const EadiLayout& l, double radioAltitude);

void DrawLocalizerAndRunway(EadiModule& m, gfx::Canvas& c);
