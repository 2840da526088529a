// The airway file read as a plain scan from its first line, line by line: the
// reference the indexed airway reader must agree with, line number for line
// number and leg for leg.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

namespace procstest::scan {

int32_t FindAirwayLine(const char* name);
void ReadAirway(const char* name, RouteRecord& route, int32_t line);

}  // namespace procstest::scan
