// The climb at climb thrust from one altitude to another in 500-ft steps that
// IntegrateClimb flies, one step at a time: a search that only asks whether a
// distance lies within the climb stops as soon as the steps flown answer it.
#pragma once

#include "common/fmc/perf_record.h"
#include "fmcore/guidance/segment_step.h"

struct ClimbPointMemo;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;

struct ClimbTotals {
  double distance = 0.0;  // nm
  double hours = 0.0;
  double fuel = 0.0;  // thousand lb
};

class ClimbInSteps {
 public:
  // The speeds are those of `speeds` now: the climb keeps its own copy.
  ClimbInSteps(const PerfRecord& speeds, double weight, double from, double to, const SystemsRecord* systems,
               const RouteLeg* leg, const RouteRecord* route, ClimbPointMemo* memo);

  bool Done() const;
  void Step();
  // The distance of the steps flown so far.
  double DistanceSoFar() const { return dist_; }
  // IntegrateClimb's values, from the steps flown (all of them once Done).
  ClimbTotals Totals() const;

 private:
  PerfRecord speeds_;
  const SystemsRecord* systems_;
  const RouteLeg* leg_;
  WindLeg windLeg_;
  const RouteRecord* route_;
  ClimbPointMemo* memo_;
  bool flown_ = false;  // false: no climb to fly (no model, no weight, or not below `to`)
  double w_ = 0.0, to_ = 0.0;
  double runwayElevation_ = 0.0, flapCd_ = 0.0;
  int steps_ = 0;
  double h_ = 0.0, minutes_ = 0.0, fuelSum_ = 0.0, dist_ = 0.0;
  double lastMinutes_ = 0.0, lastFuel_ = 0.0, lastDist_ = 0.0;
};

// The distance of a climb (IntegrateClimb's), flown only as far as the
// questions asked of it need.
class ClimbDistanceAhead {
 public:
  explicit ClimbDistanceAhead(const ClimbInSteps& climb) : climb_(climb) {}
  // Whether e < the climb's distance: the very answer of the whole climb.
  bool Beyond(double e);
  double Distance();

 private:
  ClimbInSteps climb_;
};
