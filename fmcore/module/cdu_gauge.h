// The CDU gauge: the screen on the panel. It paints the screen buffer at every
// draw while the CDU has power and the update flag is set (black otherwise);
// a click on its corner switches PC-keyboard entry on or off.
#pragma once

#include "common/systems/cdu_screen_geometry.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"

// Listed in Linkage.
extern GAUGEHDR g_cduGaugeHeader;

void CduGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t extra);
// The draw step of one frame on the element's surface.
void DrawCduScreen(FmcModule& m, ELEMENT_HEADER* element);
