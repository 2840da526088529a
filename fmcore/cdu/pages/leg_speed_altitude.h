// A leg's speed/altitude text on the LEGS and HOLD pages: the constraint, or the
// prediction where there is none ("---" and "-----" when there is neither).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_leg.h"

// Writes the text (empty for constraint flags it does not know); the result is
// not used.
int32_t FormatLegSpeedAltitude(const RouteLeg& leg, char* text, size_t size, const PerfRecord& perf);
