#include "fmcore/route/leg_editing/wind_components.h"

#include <cmath>

#include "fmcore/nav/numeric_helpers.h"

void WindComponents(int& along, int& cross, float heading, float speed, float direction) {
  const double d = (static_cast<double>(direction) - heading) * 3.141592654 / 180.0;
  along = RoundToNearest(speed * std::cos(d));
  cross = RoundToNearest(speed * std::sin(d));
}
