#include "common/geo/longitude_window.h"

#include <cmath>

#include "common/geo/angle_units.h"

namespace {

constexpr double kDegToRad = geo::kFullPiAngles.RadiansPerDegree();

}  // namespace

double WrapLongitudeDelta(double deltaDeg) {
    // Most deltas need no wrapping (a map measures thousands a frame): fmod of
    // a value in [0, 360) is that value, so this is what the wrap gives, bit
    // for bit, without its division.
    const double shifted = deltaDeg + 180.0;
    if (shifted >= 0.0 && shifted < 360.0) return shifted - 180.0;
    if (!std::isfinite(deltaDeg)) return deltaDeg;
    double d = std::fmod(deltaDeg + 180.0, 360.0);
    if (d < 0.0) d += 360.0;
    return d - 180.0;
}

double LongitudeWindowAt(double halfWidthDeg, double latDeg) {
    if (!std::isfinite(latDeg)) return 180.0;
    const double c = std::cos(latDeg * kDegToRad);
    // At the poles every longitude is as near as any other.
    if (c <= 0.0 || halfWidthDeg >= 180.0 * c) return 180.0;
    return halfWidthDeg / c;
}

bool WithinLongitudes(double centreLonDeg, double lonDeg, double windowDeg) {
    const double d = WrapLongitudeDelta(lonDeg - centreLonDeg);
    if (!std::isfinite(d)) return false;
    return std::fabs(d) <= windowDeg;
}

bool WithinLongitudeWindow(double centreLonDeg, double lonDeg, double latDeg,
                           double halfWidthDeg) {
    return WithinLongitudes(centreLonDeg, lonDeg, LongitudeWindowAt(halfWidthDeg, latDeg));
}
