// The level-flight fuel flows one run of the route predictions has worked out,
// kept by their exact arguments (the bit patterns of the doubles). A run that
// repeats for missed descent constraints asks again for the flows of the legs
// it has already walked; each one is an N1 search of many thrust evaluations.
// The memo holds for one run only: the performance model acsys publishes may be
// rebuilt in place between runs, so every run starts it afresh.
#pragma once

#include <cstdint>

struct PerformanceModel;

struct FuelFlowMemoEntry {
  uint64_t trueAirspeed = 0, altitude = 0, weight = 0;  // bit patterns
  double fuelFlow = 0.0;
  uint32_t run = 0;  // the run that wrote it; another run's entry is empty
};

struct FuelFlowMemo {
  // Room for every leg of the longest route twice (the walk asks for two flows
  // a leg) with the climb's level legs and the T/D; the slots stay a quarter free.
  static constexpr int32_t kSlots = 1024;  // a power of two
  static constexpr int32_t kMaxEntries = kSlots / 4 * 3;

  const PerformanceModel* model = nullptr;  // the run's model; null between runs
  uint32_t run = 0;                         // the run now going on; 0 = none yet
  int32_t count = 0;                        // entries of this run
  // Where the run's last N1 search stopped (LevelThrustHint): the next one
  // probes there first.
  int32_t searchDown = -1, searchUp = -1;
  FuelFlowMemoEntry entries[kSlots]{};
};
