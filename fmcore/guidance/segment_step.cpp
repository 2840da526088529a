/*
 * Evaluates the point-mass model at one altitude in two halves. The first works out the speed,
 * wind, thrust and drag terms that need no weight; the second adds the weight and the extra drag.
 * A caller trying several weights can therefore keep the first half and repeat only the second.
 * Both EvaluateSegmentPoint overloads run through the same halves, so their results agree with the
 * split calls.
 */
#include "fmcore/guidance/segment_step.h"

#include <algorithm>

#include "common/fmc/route_leg.h"
#include "common/geo/angle_units.h"
#include "common/perf/n1_limits.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

WindLeg WindLegOf(const RouteLeg* leg) {
  WindLeg w;
  w.leg = leg;
  // The track is filled only for a real leg; without one it keeps its defaults, which
  // GroundSpeedOn never reads because it returns first.
  if (leg != nullptr) w.track = TrackAnglesOf(geo::kAircraftAngles.ToDegrees(leg->course));
  return w;
}

double GroundSpeedOn(const WindLeg& leg, int32_t altitude, double trueAirspeed) {
  if (leg.leg == nullptr) return trueAirspeed;
  int32_t dir = 0, spd = 0;
  WindAtAltitude(leg.leg, altitude, &dir, &spd);
  return GroundSpeed(leg.track, trueAirspeed, dir, spd);
}

Atmosphere SegmentAtmosphere(double h, const SystemsRecord* systems) {
  return AtmosphereAt(h, PredictionIsaDeviation(systems));
}

SegmentPoint EvaluateSegmentPoint(const PerformanceModel& model, double h, double speed, double n1, bool climbN1,
                                  const SystemsRecord* systems, const WindLeg& leg, double weightLb,
                                  double extraCd) {
  return EvaluateSegmentPoint(model, SegmentAtmosphere(h, systems), h, speed, n1, climbN1, systems, leg, weightLb,
                              extraCd);
}

// `air` and `h` must belong to the same altitude, since the speed state is worked out from both.
SegmentPoint EvaluateSegmentPoint(const PerformanceModel& model, const Atmosphere& air, double h, double speed,
                                  double n1, bool climbN1, const SystemsRecord* systems, const WindLeg& leg,
                                  double weightLb, double extraCd) {
  return SegmentPointAtWeight(model, SegmentPointPartsAt(model, air, h, speed, n1, climbN1, systems, leg), weightLb,
                              extraCd);
}

SegmentPointParts SegmentPointPartsAt(const PerformanceModel& model, const Atmosphere& air, double h, double speed,
                                      double n1, bool climbN1, const SystemsRecord* systems, const WindLeg& leg) {
  SegmentPointParts p;
  const SpeedState s = SpeedStateAt(speed, h, air);
  // An invalid speed state leaves the parts at their defaults with valid false, and
  // SegmentPointAtWeight passes that on: check valid before using drag or thrust.
  if (!s.valid) return p;
  p.speedKt = s.tas;
  // The floor applies only with a leg, so a strong headwind cannot bring the speed down to zero or
  // below. The altitude loses its fraction for the wind lookup.
  if (leg.leg != nullptr) p.speedKt = std::max(GroundSpeedOn(leg, static_cast<int32_t>(h), s.tas), kMinGroundSpeedKt);
  p.v = p.speedKt * kFtPerSecPerKt;
  // Has to follow SpeedStateAt: the climb limit depends on the total temperature found there, and
  // NetThrust below takes the replaced n1.
  if (climbN1) n1 = ClimbN1Limit(h, s.tatCelsius, 0, 0, 0, 0, systems);
  p.drag = DragPartsAt(model, air, s.mach, p.v);
  p.thrust = NetThrust(model, n1, s.mach, s.tatCelsius, s.deltaT, s.thetaT, p.v);
  p.energyShare = s.energyShare;
  p.valid = true;
  return p;
}

SegmentPoint SegmentPointAtWeight(const PerformanceModel& model, const SegmentPointParts& parts, double weightLb,
                                  double extraCd) {
  SegmentPoint p;
  if (!parts.valid) return p;
  p.speedKt = parts.speedKt;
  p.v = parts.v;
  p.drag = DragOfParts(model, parts.drag, weightLb, extraCd);
  p.thrust = parts.thrust;
  p.energyShare = parts.energyShare;
  p.valid = true;
  return p;
}
