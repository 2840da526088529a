// The climbs at climb thrust the integrators fly, one step at a time: to an
// altitude in 500-ft steps (IntegrateClimb), so that a search that only asks
// whether a distance lies within the climb stops as soon as the steps flown
// answer it; and over a distance in 15-second steps (IntegrateClimbDistance),
// flown on to each farther distance asked rather than afresh from the start.
#pragma once

#include <optional>

#include "common/fmc/perf_record.h"
#include "fmcore/guidance/climb_speed_gains.h"
#include "fmcore/guidance/distance_steps.h"
#include "fmcore/guidance/segment_step.h"

class ClimbStepMemo;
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
  // The speeds are those of `speeds` now: the climb keeps its own copy. A
  // memo (null: none) serves the steps it can; `start`, a speed below the
  // schedule's, is gained on the way.
  ClimbInSteps(const PerfRecord& speeds, double weight, double from, double to, const SystemsRecord* systems,
               const RouteLeg* leg, const RouteRecord* route, ClimbStepMemo* memo = nullptr,
               const ClimbStartSpeed& start = {});

  bool Done() const;
  void Step();
  // True when the steps before the last, some of them alone, already fly far
  // more than e: the climb's distance is then beyond e, and no step need be
  // flown from the start to say so. False: not known without flying.
  bool FarBeyond(double e) const;
  // The distance of the steps flown so far.
  double DistanceSoFar() const { return dist_; }
  // IntegrateClimb's values, from the steps flown (all of them once Done).
  ClimbTotals Totals() const;

 private:
  struct StepRun {
    double minutes = 0.0, fuel = 0.0, dist = 0.0;
  };
  StepRun StepAt(double h) const;
  // The most steps FarBeyond sums.
  static constexpr int kFarBeyondSteps = 12;

  PerfRecord speeds_;
  const SystemsRecord* systems_;
  ClimbStepMemo* memo_ = nullptr;
  WindLeg windLeg_;
  const RouteRecord* route_;
  ClimbSpeedGains gains_;
  bool flown_ = false;  // false: no climb to fly (no model, no weight, or not below `to`)
  double w_ = 0.0, from_ = 0.0, to_ = 0.0;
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

// IntegrateClimbDistance's climb from one altitude at one weight.
class ClimbOverDistance {
 public:
  // The speeds are those of `speeds` now: the climb keeps its own copy.
  ClimbOverDistance(const PerfRecord& speeds, double weight, double start, const SystemsRecord* systems,
                    const RouteLeg* leg, const RouteRecord* route, const ClimbStartSpeed& startSpeed = {});
  // IntegrateClimbDistance's values at `distance`: flown on from the distance
  // asked before when at least as far, else afresh.
  DistanceRun To(double distance);
  const PerfRecord& Speeds() const { return sample_.speeds; }

 private:
  struct Sample {
    struct Step {
      double climb = 0.0, gs = kMinGroundSpeedKt, fuel = 0.0;  // per 15-second step
    };
    const SystemsRecord* systems = nullptr;
    PerfRecord speeds;
    WindLeg windLeg;
    const RouteRecord* route = nullptr;
    double w = 0.0;
    ClimbSpeedGains gains;
    Step operator()(double h) const;
  };
  Sample sample_;
  double start_;
  bool flown_ = false;  // false: no climb to fly (no model or no weight)
  double farthest_ = 0.0;
  std::optional<DistanceSteps<Sample>> steps_;
};
