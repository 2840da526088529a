/*
 * Splits a wind into rounded parts along and across a heading: 20 knots from 30 degrees right
 * gives 17 and 10.
 */
#include "fmcore/route/leg_editing/wind_components.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "fmcore/nav/numeric_helpers.h"

void WindComponents(int& along, int& cross, float heading, float speed, float direction) {
  const double d = geo::kAircraftAngles.ToRadians(static_cast<double>(direction) - heading);
  along = RoundToNearest(speed * std::cos(d));
  cross = RoundToNearest(speed * std::sin(d));
}
