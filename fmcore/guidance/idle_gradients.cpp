// Idle descent gradients, the available vertical speed and the deceleration
// distance at idle thrust.
#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/perf/mach_table.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

constexpr double kFlapsDetentHandle = 3948.0;  // flap handle (of 16384) with approach flaps out
constexpr double kFullScale = 16384.0;
constexpr double kFlapSpeedKt = 170.0;
// Returned when no usable distance comes out; a computed distance between 0 and 1 nm is not raised
// to it.
constexpr double kMinDecelerationNm = 1.0;
constexpr double kMaxDecelerationNm = 20.0;

// A missing systems record and a missing model both come back as null, so one test on the model
// covers both before systems is used.
const PerformanceModel* ModelOf(const SystemsRecord* systems) {
  return systems != nullptr ? systems->performanceData : nullptr;
}

}  // namespace

double IdleDescentGradient(const PerfRecord& speeds, double weight, double altitude, const SystemsRecord* systems) {
  return IdleDescentGradientAtSpeed(weight, altitude, DescentTargetSpeed(speeds, altitude), systems);
}

double IdleDescentGradientAtSpeed(double weight, double altitude, double speed, const SystemsRecord* systems) {
  const PerformanceModel* model = ModelOf(systems);
  const double w = weight * 1000.0;
  // Written as a negated comparison so that a NaN weight is turned away along with zero and
  // negative ones.
  if (model == nullptr || !(w > 0.0)) return 0.0;
  const Atmosphere air = AtmosphereAt(altitude);
  const SpeedState s = SpeedStateAt(speed, altitude, air);
  if (!s.valid) return -kMinIdleGradient;
  const double drag = DragAt(*model, air, s.mach, s.v, w, 0.0);
  const double thrust = NetThrust(*model, kIdleN1, s.mach, s.tatCelsius, s.deltaT, s.thetaT, s.v);
  // Negative while drag exceeds idle thrust: a shortfall of 10000 on a weight of 200000 with an
  // energy share of 1 gives -0.05.
  return (thrust - drag) / (s.energyShare * w);
}

double AvailableVerticalSpeed(double speed, const SystemsRecord* systems) {
  const PerformanceModel* model = ModelOf(systems);
  if (model == nullptr || systems->airData == nullptr) return 0.0;
  const AirDataRecord& ad = *systems->airData;
  const double w = ad.grossWeight * 1000.0;
  if (!(w > 0.0) || !(ad.inversePressureRatio > 0.0)) return 0.0;
  // Built from the measured air rather than AtmosphereAt, so the result follows the day's real
  // pressure, temperature and density; 15 C outside gives a theta of 1.
  Atmosphere air;
  air.delta = 1.0 / ad.inversePressureRatio;
  air.theta = (ad.outsideAirTemperature + 273.15) / 288.15;
  air.temperatureK = air.theta * 288.15;
  air.density = ad.density;
  const SpeedState s = SpeedStateAt(speed, ad.altitude, air);
  if (!s.valid) return 0.0;
  // Positions run to 16384, so spoilers at 8192 add half the drag of their limit.
  const double extraCd = model->cdFlaps * model->flapLimit * ad.flapPosition / kFullScale +
                         ad.gearPosition * model->cdGear / kFullScale +
                         model->cdSpoilers * model->spoilerLimit * ad.spoilerPosition / kFullScale;
  const double drag = DragAt(*model, air, s.mach, s.v, w, extraCd);
  // The thrust is the present total, not idle, so the result can be a climb. The gradient times
  // true airspeed gives ft/min: 0.02 at 250 kt is about 500.
  return (ad.totalThrust - drag) / (s.energyShare * w) * s.tas * kFtPerSecPerKt * 60.0;
}

namespace {

// The mean acceleration (ft/s2, negative slowing) at idle thrust on a path
// gradient between two speeds, and the two speeds' true airspeeds (ft/s);
// false when it cannot be computed.
bool MeanIdleAcceleration(double weight, double altitude, double s1, double s2, double gradient,
                          const SystemsRecord* systems, double* accel, double* v1, double* v2) {
  const PerformanceModel* model = ModelOf(systems);
  const double w = weight * 1000.0;
  if (model == nullptr || !(w > 0.0)) return false;
  // One altitude serves both speeds, so the height lost while slowing does not enter the result.
  const Atmosphere air = AtmosphereAt(altitude);
  const SpeedState a = SpeedStateAt(s1, altitude, air);
  const SpeedState b = SpeedStateAt(s2, altitude, air);
  if (!a.valid || !b.valid) return false;
  // Flap drag counts only at the final speed, and only if that is 170 kt or less; the average
  // below therefore carries half of it.
  const double flapCd = s2 <= kFlapSpeedKt ? model->cdFlaps * model->flapLimit * kFlapsDetentHandle / kFullScale : 0.0;
  // A positive gradient adds to the acceleration, so here a descending path is positive, the
  // opposite sign to what IdleDescentGradientAtSpeed returns.
  const double excess1 = NetThrust(*model, kIdleN1, a.mach, a.tatCelsius, a.deltaT, a.thetaT, a.v) -
                         DragAt(*model, air, a.mach, a.v, w, 0.0) + gradient * a.energyShare * w;
  const double excess2 = NetThrust(*model, kIdleN1, b.mach, b.tatCelsius, b.deltaT, b.thetaT, b.v) -
                         DragAt(*model, air, b.mach, b.v, w, flapCd) + gradient * b.energyShare * w;
  *accel = kGravityFtPerSec2 * 0.5 * (excess1 + excess2) / w;
  *v1 = a.v;
  *v2 = b.v;
  // The three outputs are written only on success, so callers must not use them after false.
  return true;
}

}  // namespace

double DecelerationDistance(double weight, double altitude, double s1, double s2, double gradient,
                            const SystemsRecord* systems) {
  double accel = 0.0, v1 = 0.0, v2 = 0.0;
  if (!MeanIdleAcceleration(weight, altitude, s1, s2, gradient, systems, &accel, &v1, &v2)) return kMinDecelerationNm;
  // Slowing from 420 to 300 ft/s at -2 ft/s2 takes 86400 / 4 = 21600 ft, or about 3.6 nm. If idle
  // thrust speeds the aircraft up instead, the sign turns negative.
  const double d = -(v1 * v1 - v2 * v2) / (2.0 * accel) / 6080.0;
  // No acceleration at all (0/0) and any distance below 0 take the lower clamp.
  if (std::isnan(d) || d < 0.0) return kMinDecelerationNm;
  // A deceleration close to zero would stretch the distance without limit, hence the cap.
  return d > kMaxDecelerationNm ? kMaxDecelerationNm : d;
}

bool IdleSlowsOnGradient(double weight, double altitude, double s1, double s2, double gradient,
                         const SystemsRecord* systems) {
  double accel = 0.0, v1 = 0.0, v2 = 0.0;
  // What cannot be computed counts as slowing, matching the fallback distance DecelerationDistance
  // gives in the same case.
  if (!MeanIdleAcceleration(weight, altitude, s1, s2, gradient, systems, &accel, &v1, &v2)) return true;
  // Both conditions are needed: DecelerationDistance answers 1 nm for a path too steep to slow on,
  // and this test tells that apart from a real distance.
  return v2 < v1 && accel < 0.0;
}
