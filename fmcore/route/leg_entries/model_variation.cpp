/*
 * Wraps the field model, which works in radians, for callers in degrees; the fixed date makes the
 * result depend on position alone.
 */
#include "fmcore/route/leg_entries/model_variation.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"

double ModelVariationDeg(double latDeg, double lonDeg) {
  return RadToDeg(MagneticVariation(DegToRad(latDeg), DegToRad(lonDeg), 0.0, JulianDay(89, 1, 1), IGRF_1995, nullptr));
}
