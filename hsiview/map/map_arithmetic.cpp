/*
 * The arithmetic behind the map modes, free of drawing and stored state: which bearings the arc
 * shows, the trend vector's timer and arcs, and the altitude range and path deviation positions.
 * The caller keeps the timer stamp and passes it in again each frame. Input that is not finite is
 * caught before it reaches an integer cast or a drawn position.
 */
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/map/map_modes.h"

bool CompassBearingShown(int bearing, double reference) {
  const double difference = std::fabs(bearing - reference);
  if (!std::isfinite(difference)) return false;
  const int whole = static_cast<int>(difference);
  // The upper limit covers bearings across north: with reference 10, bearing 315 differs by 305
  // and is shown, 310 differs by 300 and is not.
  return whole < 58 || whole >= 304;
}

double SignedBank(double token79) { return geo::FoldAbove180(token79); }

int32_t NextTrendVectorStamp(int32_t stamp, double bank, double ticks) {
  if (!std::isfinite(ticks) || std::fabs(ticks) > 1e9) return stamp;
  const int32_t now = static_cast<int32_t>(ticks);
  if (std::fabs(bank) > 1.0) stamp = now;
  int32_t elapsed = now - stamp;
  // A stamp of 65530 and a count of 5 give -65525, which becomes 10 elapsed ticks.
  if (elapsed < 0) elapsed += 65535;
  if (stamp != TREND_VECTOR_OFF && elapsed > TREND_VECTOR_HOLD_TICKS) stamp = TREND_VECTOR_OFF;
  return stamp;
}

std::vector<TrendArc> TrendVectorArcs(double bank, double turnTas, double airDataTas, double range, double R,
                                      double cx, double cy) {
  std::vector<TrendArc> arcs;
  if (!(range > 0)) return arcs;
  // Level wings give an infinite radius (capped); no speed and level wings 0 / 0.
  const double raw = std::fabs(turnTas * turnTas / (std::tan(geo::kAircraftAngles.ToRadians(bank)) * 11.23) / 6080.0);
  if (std::isnan(raw)) return arcs;
  const double radiusNm = raw > 2000.0 ? 2000.0 : raw;
  const double rp = radiusNm / range * R;
  if (!std::isfinite(rp) || !(rp > 0)) return arcs;
  // Pixels flown in 30 seconds: 240 knots make 2 nm, a tenth of R at range 20. Divided by the turn
  // radius this is the segment's angle in radians.
  const double g = R * (airDataTas / 120.0) / range;
  const double A = geo::kAircraftAngles.ToDegrees(g / rp);
  if (!std::isfinite(A)) return arcs;
  const double gap = A / 5.0;
  const int segments = 1 + (range >= 20 ? 1 : 0) + (range > 20 ? 1 : 0);
  for (int k = 1; k <= segments; ++k) {
    TrendArc arc;
    arc.sweepDeg = A - gap;
    // Positive bank puts the circle's centre left of the aircraft, otherwise right. The gap lies
    // at the aircraft's end of each segment: with A = 20 the first runs from 340 to 356, or from
    // 184 to 200.
    if (bank > 0) {
      arc.box = {cx - 2 * rp, cy - rp, 2 * rp, 2 * rp};
      arc.startDeg = 360.0 - k * A;
    } else {
      arc.box = {cx, cy - rp, 2 * rp, 2 * rp};
      arc.startDeg = 180.0 + (k - 1) * A + gap;
    }
    arcs.push_back(arc);
  }
  return arcs;
}

std::optional<double> AltitudeRangeDistance(double altitude, double selectedAltitude, double verticalSpeed,
                                            double groundSpeed) {
  const double dh = altitude - selectedAltitude;
  if (!((dh > 50 && verticalSpeed < -100) || (dh < -50 && verticalSpeed > 100))) return std::nullopt;
  // Feet over feet per minute give minutes: 3000 ft at 1500 ft/min and 300 knots is 2 / 60 * 300 =
  // 10 nm.
  const double dist = std::fabs(dh / verticalSpeed / 60.0 * groundSpeed);
  if (!std::isfinite(dist)) return std::nullopt;
  return dist;
}

double PathDeviationPointerY(double deviationFt, int height) {
  const double m = 0.725 * height;
  double v = std::isfinite(deviationFt) ? deviationFt : 0.0;
  if (v < -400) v = -400;
  if (v > 400) v = 400;
  return m + v * (0.25 * height) / 800.0;
}
