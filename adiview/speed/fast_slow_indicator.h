// The classic layout's fast/slow indicator: the selected speed less the
// airspeed, up to 10 kt either way, left of the attitude window.
#pragma once

#include <optional>

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// Knots of a selected Mach (x 1000) at the airspeed and the Mach (token 64 raw);
// none while parked (Mach 0 or below) or for a non-finite result.
std::optional<double> MachSelectionKnots(double selectedMilliMach, double airspeed, double machRaw);

void DrawFastSlowIndicator(EadiModule& m, gfx::Canvas& c);
