// The corner annunciations shared by every mode: wind, navigation source, DME.
#pragma once

#include "hsiview/frame/ehsi_state.h"

// upAngle: the heading (degrees) the display is oriented to.
void DrawSourceAnnunciations(EhsiModule& m, gfx::Canvas& canvas, double upAngle);

// The DME distance as the corner shows it: "%3.0f" from 100 nm up, else "%3.1f".
std::string FormatDmeDistance(double nm);
