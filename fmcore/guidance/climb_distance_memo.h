// The climbs over a distance one route-predictions run flies, kept for the
// passes after its first: a run repeated for a missed descent constraint flies
// every climb of the pass before it again, from the same altitudes at the same
// weights to the same distances. A climb served from here is the very climb
// flown again: it is kept by everything a climb over a distance reads.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fmc/leg_wind.h"
#include "fmcore/guidance/distance_steps.h"

struct PerfRecord;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;

class ClimbDistanceMemo {
 public:
  // A climb's arguments: the schedule's speeds with the cap, and the course
  // and winds of the leg it is flown along (none: still air).
  struct Climb {
    int32_t speeds[10];
    double weight, start, distance;
    int32_t hasLeg;
    float course;
    LegWind winds[4];
    const SystemsRecord* systems;
    const RouteRecord* route;
  };
  static_assert(sizeof(Climb) == 10 * 4 + 3 * 8 + 4 + 4 + sizeof(LegWind) * 4 + 2 * sizeof(void*),
                "no padding: climbs are compared byte by byte");
  static Climb Of(const PerfRecord& speeds, double weight, double start, double distance,
                  const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route);

  // Keeps none (its storage kept for the next run).
  void Clear();
  // The run kept for the climb, null when none is.
  const DistanceRun* Find(const Climb& climb) const;
  void Keep(const Climb& climb, const DistanceRun& run);

 private:
  struct Kept {
    Climb climb;
    DistanceRun run;
  };
  // The slot a climb's entry is looked for from, by its start, weight and
  // distance; the slots hold indexes into kept_ (-1: empty).
  uint32_t FirstSlot(const Climb& climb) const;
  std::vector<Kept> kept_;
  std::vector<int32_t> slots_;
};
