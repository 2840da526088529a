// The 500-ft climb steps of one climb walk of the route predictions (a climb
// without a leg's wind) meet the same altitudes again and again: each
// constraint's check climbs afresh from its own altitude at its own weight,
// and checks whose altitudes lie whole steps apart step through the same
// ones. The memo keeps, by the exact altitude, what a step works out that no
// weight changes: the atmosphere and the schedule's speed (by the speed cap),
// and at that speed the thrust, the speeds and the drag's terms. A step served
// from it is the very step worked out whole.
#pragma once

#include <cstdint>
#include <vector>

#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_step.h"

struct PerfRecord;
struct RouteRecord;
struct SystemsRecord;

class ClimbStepMemo {
 public:
  ClimbStepMemo(const SystemsRecord* systems, const RouteRecord* route);
  // Empty again, for these records: its storage is kept.
  void Reset(const SystemsRecord* systems, const RouteRecord* route);

  // Whether a climb with these serves from the memo (no wind, the same records).
  bool Serves(const SystemsRecord* systems, const RouteRecord* route, const WindLeg& leg) const;
  // The step's terms at h with the climb speeds of `speeds`.
  SegmentPointParts PartsAt(const PerfRecord& speeds, double h);

 private:
  struct Schedule;  // the speeds of the climb schedule but its cap
  struct AltitudeEntry {
    uint64_t altitude = 0;
    int32_t capActive = 0, cap = 0;
    bool used = false;
    double speed = 0.0;
    double extraShare = 0.0;  // of the day's temperature
    Atmosphere air;
  };
  struct PointEntry {
    uint64_t altitude = 0, speed = 0;
    bool used = false;
    SegmentPointParts parts;
  };
  bool SameSchedule(const PerfRecord& speeds);

  const SystemsRecord* systems_;
  const RouteRecord* route_;
  bool scheduleKnown_ = false;
  int32_t schedule_[8]{};
  std::vector<AltitudeEntry> altitudes_;
  std::vector<PointEntry> points_;
  int32_t altitudeCount_ = 0, pointCount_ = 0;
};

// The climb step's length (ft); a speed gained level is spread over one.
inline constexpr double kClimbStepFt = 500.0;
// What a temperature off the standard adds to the energy share of a climb at
// a CAS: the true airspeed a CAS gives, and the rise of it with height that the
// pressure's fall makes, grow with the temperature (the pressure keeps its
// standard law by height); the part of the temperature's own lapse does not.
double WarmAirShare(double speed, double h, const Atmosphere& air);
inline constexpr double kKineticShareOfClimb = 0.1331841;  // 0.7 x 0.190263
// A climb step's speed and terms at h, worked out whole.
SegmentPointParts ClimbStepParts(const PerfRecord& speeds, double h, const SystemsRecord* systems,
                                 const RouteRecord* route, const WindLeg& leg);
// The same at a speed of its own (CAS kt, or a Mach below 1): one being gained.
SegmentPointParts ClimbStepPartsAtSpeed(double speed, double h, const SystemsRecord* systems, const WindLeg& leg);
