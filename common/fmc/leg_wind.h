// One forecast wind of a route leg (20 bytes, four per leg, sorted by altitude).
#pragma once

#include <cstdint>

#include "common/fmc/record_layout.h"

struct LegWind {
  int32_t altitude;     // feet; -1000 = none
  int32_t speed;        // knots; -1 = none
  int32_t direction;    // degrees
  int32_t temperature;  // deg C; -2000 = none
  int32_t propagated;   // 1 = copied from another waypoint, 0 = entered here
};

inline constexpr size_t LEG_WIND_BYTES = 20;

AV_ASSERT_OFFSET(LegWind, altitude, 0);
AV_ASSERT_OFFSET(LegWind, speed, 4);
AV_ASSERT_OFFSET(LegWind, direction, 8);
AV_ASSERT_OFFSET(LegWind, temperature, 12);
AV_ASSERT_OFFSET(LegWind, propagated, 16);
AV_ASSERT_SIZE(LegWind, LEG_WIND_BYTES);
