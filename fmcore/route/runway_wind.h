// Head- and crosswind on the takeoff runway, from the wind entered for takeoff.
#pragma once

#include <cstdint>

// 400 in the wind direction or speed means no wind entered: returns 400 and
// leaves both components as they are. Otherwise returns 0 with the headwind
// (negative: tailwind) and crosswind (negative: from the left) in whole knots.
int32_t RunwayWindComponents(int32_t& headwind, int32_t& crosswind, int32_t runwayHeading, int32_t windDirection,
                             int32_t windSpeed);
