// The climb-thrust points without wind one run of the route predictions has
// worked out: by altitude (the bit pattern of the double) the climb schedule's
// Mach-or-CAS there, and by altitude and speed what the point-mass model gives,
// all but the drag's share of the weight. Every climb to the cruise altitude
// from a level-off at a climb constraint steps through the same altitudes in
// 500 ft, at the few speeds the speed constraints cap the schedule to; each
// point is several powers and table look-ups.
// The memo holds for one run only (the model and the air data may change
// between runs), so every run starts it afresh.
#pragma once

#include <cstdint>

struct PerformanceModel;
struct SystemsRecord;

// The schedule's Mach-or-CAS at an altitude, for the climb Mach and CAS it was
// worked out with.
struct ClimbScheduleMemoEntry {
  uint64_t altitude = 0;  // bit pattern
  uint32_t run = 0;       // the run that wrote it; another run's entry is empty
  float climbMach = 0.0f;
  int32_t climbCas = 0;
  double machOrCas = 0.0;
};

struct ClimbPointMemoEntry {
  uint64_t altitude = 0, speed = 0;  // bit patterns
  uint32_t run = 0;
  bool valid = false;
  double speedKt = 0.0, v = 0.0, thrust = 0.0, energyShare = 1.0;
  double q = 0.0, liftFactor = 1.0, profileCd = 0.0;  // the drag's parts
};

struct ClimbPointMemo {
  // Slots (powers of two) for the altitudes of climbs from a few dozen
  // level-offs, at a few speeds each; they stay a quarter free. A full table
  // computes the rest afresh.
  static constexpr int32_t kScheduleSlots = 1024;
  static constexpr int32_t kPointSlots = 2048;

  const PerformanceModel* model = nullptr;  // the run's model; null between runs
  const SystemsRecord* systems = nullptr;   // the run's air data and derates
  uint32_t run = 0;                         // the run now going on; 0 = none yet
  int32_t scheduleCount = 0, pointCount = 0;  // entries of this run
  ClimbScheduleMemoEntry schedule[kScheduleSlots]{};
  ClimbPointMemoEntry points[kPointSlots]{};
};
