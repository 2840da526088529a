/*
 * Hands the wind to WindComponents as floats, with speed before direction, the reverse of this
 * function's own parameters; COURSE_NONE is caught first, so it is never computed with as a wind.
 */
#include "fmcore/route/runway_wind.h"

#include "common/fmc/fmc_constants.h"
#include "fmcore/route/leg_editing/wind_components.h"

int32_t RunwayWindComponents(int32_t& headwind, int32_t& crosswind, int32_t runwayHeading, int32_t windDirection,
                             int32_t windSpeed) {
  if (windDirection == COURSE_NONE || windSpeed == COURSE_NONE) return COURSE_NONE;
  int along = 0;
  int cross = 0;
  WindComponents(along, cross, static_cast<float>(runwayHeading), static_cast<float>(windSpeed),
                 static_cast<float>(windDirection));
  headwind = along;
  crosswind = cross;
  return 0;
}
