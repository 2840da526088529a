// What the climb walks of one run keep from pass to pass: a run repeated for a
// missed descent constraint climbs the very climbs of the pass before it.
// Their storage stays from run to run in the guidance state, emptied as each
// starts: made afresh every run, its few hundred kilobytes grew and shrank the
// heap each time and cost more in fresh pages than the walk's own work.
#pragma once

#include <optional>

#include "fmcore/guidance/climb_distance_memo.h"
#include "fmcore/guidance/climb_step_memo.h"

class ClimbMemoStorage;
struct RouteRecord;
struct SystemsRecord;

class ClimbRunMemos {
 public:
  void StartRun() {
    stepsEmptied_ = false;
    distances.Clear();
  }
  // The climb steps' memo, emptied for these records at the run's first ask.
  ClimbStepMemo& Steps(const SystemsRecord* systems, const RouteRecord* route) {
    if (!steps_) steps_.emplace(systems, route);
    else if (!stepsEmptied_) steps_->Reset(systems, route);
    stepsEmptied_ = true;
    return *steps_;
  }
  ClimbDistanceMemo distances;

 private:
  std::optional<ClimbStepMemo> steps_;
  bool stepsEmptied_ = false;
};

// The memos the storage holds, made there when it holds none yet.
ClimbRunMemos& HeldClimbMemos(ClimbMemoStorage& storage);
