// The attitude windows (round, or round with flat sides) with their black
// surround, and the bank scales with the zero index and the bank pointer.
#pragma once

#include <vector>

#include "adiview/frame/eadi_state.h"
#include "host/gfx/canvas.h"

// The flat-sided window's outline: the circle from 30 to 150 and from 210 to
// 330 degrees, cut straight between.
std::vector<gfx::Point> TruncatedWindowOutline(const EadiLayout& l);

void DrawAttitudeWindowRound(EadiModule& m, gfx::Canvas& c);
void DrawAttitudeWindowTruncated(EadiModule& m, gfx::Canvas& c);
void DrawBankScaleRound(EadiModule& m, gfx::Canvas& c);
void DrawBankScaleTruncated(EadiModule& m, gfx::Canvas& c);
