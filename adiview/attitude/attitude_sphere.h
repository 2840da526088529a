// The attitude sphere: sky, ground, horizon and pitch ladder turning with bank,
// and the pitch limit marks fixed on the screen.
#pragma once

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// 22 degrees of pitch move the horizon by the attitude radius.
constexpr double EADI_PITCH_PER_RADIUS = 22.0;

// Sky, ground, horizon, ladder and the labels of its 10-degree marks; the pitch
// limit marks above 10 units of flaps.
void DrawAttitudeSphere(EadiModule& m, gfx::Canvas& c);

// The limit marks at the pitch the angle of attack leaves (15 degrees on the ground).
void DrawPitchLimitIndicator(EadiModule& m, gfx::Canvas& c, double radius);
