// The TCAS picture of the map modes: targets by threat level with relative
// altitude and trend, the annunciations and the test pattern.
#pragma once

#include <string>

#include "host/gfx/canvas.h"

struct EhsiModule;

// upAngle: the map's up direction (degrees); (cx, cy) the aircraft on the
// screen; rx, ry the pixels of the full range.
void DrawTraffic(EhsiModule& m, gfx::Canvas& canvas, double upAngle, double cx, double cy, double rx, double ry);

// The relative altitude tag in hundreds of feet: "%+03d", "00" for 0.
std::string FormatRelativeAltitude(int32_t feet);
