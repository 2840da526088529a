/*
 * Turns the target vertical speed of a TCAS advisory into a flight path change and draws it as a
 * red bar with two legs, on the same pitch scale as the attitude sphere. The advisory pointer is
 * taken from the systems record on each call and not kept.
 */
#include "adiview/attitude/vertical_speed_cue.h"

#include <cmath>

#include "adiview/attitude/attitude_sphere.h"
#include "common/acsys/air_data_record.h"
#include "common/geo/angle_units.h"

namespace {

constexpr double FPS_PER_KNOT = 1.6878056;
constexpr double FPM_PER_RAW = 0.7689;
constexpr float NO_LIMIT_LOW = -10000.0f, NO_LIMIT_HIGH = 10000.0f;

}  // namespace

double TargetPathAngleDelta(double targetVs, double trueAirspeedKnots, double verticalSpeedRaw) {
  const double v = trueAirspeedKnots * FPS_PER_KNOT;
  // The division below needs a real speed; the negated test also turns a NaN airspeed into 0.
  if (!(v > 1.0)) return 0.0;
  const double vs = verticalSpeedRaw * FPM_PER_RAW;
  // The factor 60 brings ft/s to ft/min. At 250 kt, about 25317 ft/min, a target of 1500 from
  // level flight gives atan(0.0592), or about 3.4 degrees.
  return std::atan(targetVs / (60.0 * v)) - std::atan(vs / (60.0 * v));
}

bool VerticalSpeedCueShown(const EadiModule& m) {
  if (m.in.irsValid != 1 || m.systems == nullptr) return false;
  // acsys may have unloaded since the last frame: its advisory is looked up afresh.
  const TcasAdvisory* advisory = m.systems->tcasAdvisory;
  if (advisory == nullptr || m.systems->tcasFail != 0 || m.systems->tcasMode != TCAS_MODE_TA_RA) return false;
  // One limit away from its no-limit value is enough to show the cue.
  return advisory->verticalSpeedLow != NO_LIMIT_LOW || advisory->verticalSpeedHigh != NO_LIMIT_HIGH;
}

void DrawVerticalSpeedCue(EadiModule& m, gfx::Canvas& c) {
  const TcasAdvisory* advisory = m.systems != nullptr ? m.systems->tcasAdvisory : nullptr;
  const AirDataRecord* air = m.systems != nullptr ? m.systems->airData : nullptr;
  // The cue needs the true airspeed: without acsys's air data it is left out.
  if (advisory == nullptr || air == nullptr) return;
  const double target = advisory->targetVerticalSpeed;
  const double delta =
      geo::kAircraftAngles.ToDegrees(TargetPathAngleDelta(target, air->trueAirspeed, m.in.tok.verticalSpeedRaw));
  if (!std::isfinite(delta)) return;
  const EadiLayout& l = m.layout;
  const double R = l.radius;
  // A positive change puts the bar above the centre. For a climb target the legs run down the
  // screen from it, otherwise, zero included, they run up.
  const double y = l.cy - R * delta / EADI_PITCH_PER_RADIUS;
  const double yEnd = target > 0 ? y + 2 * R : y - 2 * R;
  const gfx::Pen& pen = m.paint.redPen;
  c.Line(pen, l.cx - R / 2, yEnd, l.cx - R / 8, y);
  c.Line(pen, l.cx - R / 8, y, l.cx + R / 8, y);
  c.Line(pen, l.cx + R / 8, y, l.cx + R / 2, yEnd);
}
