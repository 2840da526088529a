#include "fmcore/guidance/climb_speed_gains.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/climb_step_memo.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_step.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

const AirportRunwayRecord* RunwayOf(const RouteRecord* route) {
  return route != nullptr ? &route->originRunway : nullptr;
}

bool IsSet(int32_t altitude, int32_t speed) { return altitude > 0 && speed > 0; }

// A commanded speed from this up is a Mach x 1000.
constexpr int32_t kMachCommandFrom = 400;

}  // namespace

ClimbSpeedGains::ClimbSpeedGains(const PerfRecord& speeds, double weight, const SystemsRecord* systems,
                                 const RouteRecord* route, const ClimbStartSpeed& start) {
  if (systems == nullptr || systems->performanceData == nullptr || !(weight > 0.0)) return;
  const double w = weight * 1000.0;
  const AirportRunwayRecord* runway = RunwayOf(route);
  if (start.active) Add(w, systems, start.altitude, start.speed, ClimbTargetSpeed(speeds, start.altitude, runway));
  // The schedule steps up where a limit below an altitude ends.
  const int32_t steps[] = {IsSet(speeds.climbRestrictionAltitude, speeds.climbRestrictionSpeed)
                               ? speeds.climbRestrictionAltitude
                               : 0,
                           IsSet(speeds.climbTransitionAltitude, speeds.climbTransitionSpeed)
                               ? speeds.climbTransitionAltitude
                               : 0};
  for (const int32_t step : steps) {
    if (step <= 0 || (start.active && step <= start.altitude)) continue;
    const double at = step;
    Add(w, systems, at, ClimbTargetSpeed(speeds, at - 1.0, runway), ClimbTargetSpeed(speeds, at, runway));
  }
}

void ClimbSpeedGains::Add(double weightLb, const SystemsRecord* systems, double altitude,
                          double fromSpeed, double toSpeed) {
  if (count_ >= static_cast<int>(bands_.size()) || !(fromSpeed > 0.0) || !(toSpeed > 0.0)) return;
  const PerformanceModel& model = *systems->performanceData;
  const Atmosphere air = SegmentAtmosphere(altitude, systems);
  const SpeedState from = SpeedStateAt(fromSpeed, altitude, air);
  const SpeedState to = SpeedStateAt(toSpeed, altitude, air);
  if (!from.valid || !to.valid || !(to.v > from.v)) return;
  const double energyFt = (to.v * to.v - from.v * from.v) / (2.0 * kGravityFtPerSec2);
  // The excess thrust where the gain begins, at the speed it begins from, on
  // the plain polar the aircraft flies.
  SegmentPointParts parts = SegmentPointPartsAt(model, air, altitude, fromSpeed, 0.0, true, systems, WindLeg{});
  if (!parts.valid) return;
  parts.drag.liftFactor = 1.0;
  const SegmentPoint p = SegmentPointAtWeight(model, parts, weightLb, 0.0);
  const double excess = (p.thrust - p.drag) / weightLb;
  // The share of the excess the acceleration takes; the rest climbs, so the
  // band is the height climbed per foot of kinetic energy gained. Short of
  // thrust for the whole acceleration the aircraft gains it level: the band is
  // then one climb step, over which the integrators spread it.
  const double accelerating = excess > 0.0 ? std::min(1.0, kClimbGainAccelerationG / excess) : 1.0;
  const double band = std::max(kClimbStepFt, energyFt * (1.0 - accelerating) / accelerating);
  bands_[count_++] = Band{altitude, altitude + band, energyFt, from.v, to.v, air.delta, air.theta};
}

double ClimbSpeedGains::ShareOver(double h, double length) const {
  double share = 0.0;
  for (int i = 0; i < count_; ++i) {
    const Band& b = bands_[i];
    const double overlap = std::min(h + length, b.top) - std::max(h, b.bottom);
    if (overlap > 0.0) share += b.energyFt * overlap / (b.top - b.bottom) / length;
  }
  return share;
}

double ClimbSpeedGains::SpeedOver(double h, double length) const {
  for (int i = 0; i < count_; ++i) {
    const Band& b = bands_[i];
    const double low = std::max(h, b.bottom), high = std::min(h + length, b.top);
    if (!(high > low)) continue;
    const double x = ((low + high) / 2.0 - b.bottom) / (b.top - b.bottom);
    const double v = std::sqrt(b.fromTas * b.fromTas + x * (b.toTas * b.toTas - b.fromTas * b.fromTas));
    return MachToCas(TasToMach(v / kFtPerSecPerKt, b.theta), b.delta);
  }
  return 0.0;
}

ClimbStartSpeed ClimbStartSpeedOf(const PerfRecord& speeds, double altitude, double speedFlown, int32_t commanded,
                                  const RouteRecord* route) {
  const AirportRunwayRecord* runway = RunwayOf(route);
  // The takeoff's own acceleration is the climb's halved rate up to its ramp's end.
  if (runway != nullptr && runway->runwayLength != 0 &&
      altitude < runway->elevation + speeds.accelHeight + kTakeoffRampFt)
    return {};
  const double target = commanded >= kMachCommandFrom ? commanded / 1000.0 : commanded;
  // Both speeds at the same pressure: which is the faster does not depend on the temperature.
  const Atmosphere air = AtmosphereAt(altitude);
  const SpeedState flown = SpeedStateAt(speedFlown, altitude, air);
  const SpeedState wanted = SpeedStateAt(target, altitude, air);
  if (!flown.valid || !wanted.valid || !(wanted.tas - flown.tas > kHeldSpeedBandKt)) return {};
  return {true, altitude, speedFlown};
}
