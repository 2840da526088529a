// One evaluation of the point-mass model at an altitude for the integrators:
// the speed flown, the ground speed with the leg's wind, drag and thrust.
#pragma once

#include <cstdint>

#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

struct PerformanceModel;
struct RouteLeg;
struct SystemsRecord;

// A leg whose forecast winds a segment is flown in (none: no wind), with its
// course's angles worked out once for every evaluation along it.
struct WindLeg {
  const RouteLeg* leg = nullptr;
  TrackAngles track;
};
WindLeg WindLegOf(const RouteLeg* leg);
// The ground speed of a true airspeed along the leg's track in its forecast
// wind at an altitude; the airspeed itself without a leg.
double GroundSpeedOn(const WindLeg& leg, int32_t altitude, double trueAirspeed);

struct SegmentPoint {
  bool valid = false;
  double speedKt = 0.0;  // over the ground with a leg's wind, else true airspeed
  double v = 0.0;        // ft/s of speedKt
  double drag = 0.0;     // lb
  double thrust = 0.0;   // lb, net, all engines
  double energyShare = 1.0;
};

// At altitude h flying speed (CAS or Mach) at an N1; climbN1 replaces n1 by
// the climb limit at the altitude's total temperature. extraCd adds drag terms.
SegmentPoint EvaluateSegmentPoint(const PerformanceModel& model, double h, double speed, double n1, bool climbN1,
                                  const SystemsRecord* systems, const WindLeg& leg, double weightLb,
                                  double extraCd);
// EvaluateSegmentPoint's terms that do not depend on the weight or the extra
// drag: SegmentPointAtWeight gives the very point EvaluateSegmentPoint does.
struct SegmentPointParts {
  bool valid = false;
  double speedKt = 0.0;
  double v = 0.0;
  double thrust = 0.0;
  double energyShare = 1.0;
  DragParts drag;
};
SegmentPoint SegmentPointAtWeight(const PerformanceModel& model, const SegmentPointParts& parts, double weightLb,
                                  double extraCd);

// The atmosphere the segments fly in at h (the measured ISA deviation).
Atmosphere SegmentAtmosphere(double h, const SystemsRecord* systems);
// The same in SegmentAtmosphere(h, systems) worked out before: a speed
// schedule reads its pressure ratio from it.
SegmentPoint EvaluateSegmentPoint(const PerformanceModel& model, const Atmosphere& air, double h, double speed,
                                  double n1, bool climbN1, const SystemsRecord* systems, const WindLeg& leg,
                                  double weightLb, double extraCd);
SegmentPointParts SegmentPointPartsAt(const PerformanceModel& model, const Atmosphere& air, double h, double speed,
                                      double n1, bool climbN1, const SystemsRecord* systems, const WindLeg& leg);
