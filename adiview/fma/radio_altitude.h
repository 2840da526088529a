// The radio altitude readout of the annunciator.
#pragma once

#include <optional>

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

constexpr double RADIO_ALTITUDE_SHOWN_MAX = 2500.0;

// The readout's value: the nearest 10 ft, from 500 ft the nearest 50 ft, 6 ft
// less on the ground. None above 2500 ft or for a non-finite altitude.
std::optional<int> RadioAltitudeReadout(double radioAltitude, bool onGround);

// Draws the readout at its place in the frame's layout, amber while alert.
void DrawRadioAltitude(EadiModule& m, gfx::Canvas& canvas, bool tapeLayout, bool alert);
