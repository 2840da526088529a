#include "fmcore/guidance/vnav_path_speed.h"

#include <algorithm>

#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/perf_record.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_ceiling.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

constexpr double kAbovePlannedKt = 15.0;
// Speeds closer than this are one speed (a Mach read as its CAS, rounding).
constexpr double kSameSpeedKt = 1.0;
constexpr double kFtPerNm = 6080.0;
// A speed restriction counts as met within the crew's speed tolerance (5 kt).
constexpr double kRestrictionToleranceKt = 5.0;
// An aircraft levelled at a restriction's altitude reads within this of it.
constexpr double kLevelBandFt = 20.0;
// The level-off is set this far above the restriction's altitude: more than a
// capture from the steepest descent VNAV flies (about 3000 ft/min) needs.
constexpr double kLevelOffAheadFt = 1000.0;
// A speed held below the schedule is a limit, but the path is kept up to this
// much over it: on a path as steep as idle with the speedbrake holds the
// aircraft gains a knot or two where the wind along the track eases (in a
// turn), and leaving the path for that would put it hundreds of feet high at
// the next fix. Well inside the crew's 5 kt at a speed constraint.
constexpr double kHeldSpeedMarginKt = 2.0;

bool IsMach(double speed) { return speed > 0.0 && speed <= 1.0; }

double Cas(const PerfRecord& p, double pathSpeed, double altitudeFt, double delta) {
  const double v = PathSpeedAtAltitude(p, pathSpeed, altitudeFt);
  return IsMach(v) ? MachToCas(v, delta) : v;
}

// Segment k slows from the speed flown into it to its own.
bool IsDeceleration(const PerfRecord& p, const DescentPathBuffer& b, int32_t k, double altitudeFt, double delta) {
  if (k < 1 || k >= DESCENT_PATH_POINTS || !(b.speed[k] > 0.0)) return false;
  return Cas(p, b.speed[k], altitudeFt, delta) < Cas(p, b.speed[k - 1], altitudeFt, delta) - kSameSpeedKt;
}

double SegmentTarget(const PerfRecord& p, const DescentPathBuffer& b, int32_t k, double altitudeFt, double delta) {
  if (IsDeceleration(p, b, k, altitudeFt, delta)) return b.speed[k];
  return b.speed[std::clamp(k - 1, 0, DESCENT_PATH_POINTS - 1)];
}

// The segment whose altitudes span the given altitude (0 above the path's top,
// the last one below its end).
int32_t SegmentAtAltitude(const DescentPathBuffer& b, const DescentPathExtent& e, double altitudeFt) {
  const int32_t last = std::max(e.lastPoint - 1, 0);
  for (int32_t i = 0; i < last; ++i)
    if (b.altitude[i + 1] < altitudeFt) return i;
  return last;
}

double PressureRatioNow(const SystemsRecord& systems) {
  const AirDataRecord* air = systems.airData;
  return air != nullptr && air->inversePressureRatio > 0.0 ? 1.0 / air->inversePressureRatio : 1.0;
}

}  // namespace

double RestrictionSpeedAt(const PerfRecord& p, double altitudeFt) {
  double lowest = 0.0;
  auto take = [&](int32_t altitude, int32_t speed) {
    if (altitude > 0 && speed > 0 && altitudeFt <= altitude && (lowest == 0.0 || speed < lowest)) lowest = speed;
  };
  take(p.descentRestrictionAltitude, p.descentRestrictionSpeed);
  take(p.descentTransitionAltitude, p.descentTransitionSpeed);
  return lowest;
}

double PathSpeedAtAltitude(const PerfRecord& p, double pathSpeed, double altitudeFt) {
  if (!IsMach(pathSpeed)) return pathSpeed;
  const double schedule = DescentTargetSpeed(p, altitudeFt);
  if (IsMach(schedule)) return pathSpeed;
  return std::min(schedule, MachToCas(pathSpeed, PressureRatio(altitudeFt)));
}

int32_t DescentTargetWord(const PerfRecord& p, const SystemsRecord& systems, const DescentPathBuffer& b,
                          const DescentPathExtent& e, int32_t k, double altitudeFt) {
  const double delta = PressureRatioNow(systems);
  const double byPlace = PathSpeedAtAltitude(p, SegmentTarget(p, b, k, altitudeFt, delta), altitudeFt);
  const int32_t j = SegmentAtAltitude(b, e, altitudeFt);
  const double byAltitude = PathSpeedAtAltitude(p, SegmentTarget(p, b, j, altitudeFt, delta), altitudeFt);
  const bool altitudeLower =
      byAltitude > 0.0 && Cas(p, byAltitude, altitudeFt, delta) < Cas(p, byPlace, altitudeFt, delta);
  const double speed = altitudeLower ? byAltitude : byPlace;
  const double restriction = RestrictionSpeedAt(p, altitudeFt);
  if (restriction > 0.0 && Cas(p, speed, altitudeFt, delta) > restriction) return PathSpeedWord(restriction);
  return PathSpeedWord(speed);
}

PlannedSpeedBand PlannedBandAt(const PerfRecord& p, const DescentPathBuffer& b, const PathPlace& at, double altitude,
                               double vmo, double delta, const SystemsRecord* systems, double airPerGround) {
  PlannedSpeedBand band;
  double margin = kAbovePlannedKt;
  band.planned = Cas(p, SegmentTarget(p, b, at.segment, altitude, delta), altitude, delta);
  if (IsDeceleration(p, b, at.segment, altitude, delta)) {
    const double from = Cas(p, b.speed[at.segment - 1], altitude, delta);
    const double to = Cas(p, b.speed[at.segment], altitude, delta);
    const double f = SegmentFraction(b, at);
    band.planned = from + (to - from) * f;
    margin *= 1.0 - f;
    // Where idle does not slow the aircraft on the segment's gradient (as the
    // air has it), only drag does: the plan's speed is the limit from the
    // start, so that VNAV asks for it while the whole slowing is left to fly.
    const double airGradient = b.gradient[at.segment] * airPerGround;
    if (!IdleSlowsOnGradient(p.grossWeight, altitude, from, to, airGradient, systems)) margin = 0.0;
  } else if (band.planned < Cas(p, DescentTargetSpeed(p, altitude), altitude, delta) - kSameSpeedKt) {
    margin = kHeldSpeedMarginKt;
  }
  // Below a speed restriction's altitude the path flies no faster than its
  // speed, and the band has the same room over it as anywhere: a band topped
  // at the speed flown took a knot or two over it for an overspeed.
  const double restriction = RestrictionSpeedAt(p, altitude);
  if (restriction > 0.0) band.planned = std::min(band.planned, restriction);
  band.upper = std::min(band.planned + margin, vmo);
  // Below 10,000 ft the room ends short of the 250-kt limit, where VNAV holds
  // the speed on pitch (SpeedCeilingAt).
  band.ceiling = SpeedCeilingAt(altitude, restriction);
  if (band.ceiling > 0.0) band.upper = std::min(band.upper, band.ceiling);
  band.lower = std::min(band.planned, band.upper) - kBelowPlannedKt;
  return band;
}

double BelowPathVerticalSpeed(const DescentPathBuffer& b, const DescentPathExtent& e, double altitudeFt,
                              double groundSpeedKt, bool fasterThanTarget, double steepest) {
  if (!fasterThanTarget) return steepest;
  const double gradient = b.gradient[SegmentAtAltitude(b, e, altitudeFt)];
  if (!(gradient > 0.0)) return steepest;
  return std::max(steepest, -gradient * groundSpeedKt * kFtPerNm / 60.0);
}

int32_t RestrictionAltitudeToSlowAt(const PerfRecord& p, double altitudeFt, double casKt) {
  int32_t highest = 0;
  auto take = [&](int32_t altitude, int32_t speed) {
    if (altitude > 0 && speed > 0 && altitudeFt >= altitude - kLevelBandFt && altitudeFt <= altitude + kLevelOffAheadFt &&
        casKt > speed + kRestrictionToleranceKt && altitude > highest)
      highest = altitude;
  };
  take(p.descentRestrictionAltitude, p.descentRestrictionSpeed);
  take(p.descentTransitionAltitude, p.descentTransitionSpeed);
  return highest;
}
