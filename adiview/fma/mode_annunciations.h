// The flight mode annunciator of each layout: autothrottle, pitch and roll
// modes with their change boxes and strike lines, the autoflight status, the
// decision height with its alert and the radio altitude (and, classic only,
// the ground speed). Each layout routine keeps its own state.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

void DrawModeAnnunciationsClassic(EadiModule& m, gfx::Canvas& c);
void DrawModeAnnunciationsTape(EadiModule& m, gfx::Canvas& c);
