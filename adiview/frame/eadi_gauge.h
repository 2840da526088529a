// The EADI gauge's callback: install, connect, panel open and close, and the
// pre-draw that gathers, blanks or fades, and draws one frame.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gauge/gauges.h"

void HandleEadiService(EadiModule& m, GAUGEHDR* gauge, SINT32 service);

// The slider's value: its own source variable, unchanged.
double ElementSourceValue(ELEMENT_HEADER* element);
