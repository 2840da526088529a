// The EHSI gauge: its callback's services, one frame's gathering, blanking,
// fading and dispatch to the renderers.
#pragma once

#include "host/gauge/gauges.h"
#include "hsiview/frame/ehsi_state.h"

// The gauge callback's work on the module's state.
void HandleEhsiService(EhsiModule& m, GAUGEHDR* gauge, SINT32 service);

// One frame on the element: gathering, blanking, fade and dispatch.
void DrawEhsiFrame(EhsiModule& m, ELEMENT_HEADER* element);

// Renderers of the dispatch.
void DrawRoseModes(EhsiModule& m, gfx::Canvas& canvas);
void DrawMapModes(EhsiModule& m, gfx::Canvas& canvas);
