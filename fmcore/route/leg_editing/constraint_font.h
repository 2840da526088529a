// The font of a leg's speed/altitude cell on the LEGS and HOLD pages: constraints
// large, predictions small.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"

// A CduFontCode: CDU_FONT_LARGE, CDU_FONT_SMALL, or a split at the first "/"
// (CDU_FONT_LARGE_FIRST + n when only the speed is a constraint,
// CDU_FONT_SMALL_FIRST + n when only the altitude is).
int32_t ConstraintFontCode(const RouteLeg& leg, const char* text);
