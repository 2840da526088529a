#include "fmcore/guidance/climb_distance_memo.h"

#include <algorithm>
#include <cstring>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_leg.h"
#include "fmcore/guidance/memo_slots.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

// The climbs of a few passes over the longest route: each leg's, and each
// constraint search's on to each leg; the slots stay a quarter free.
constexpr uint32_t kSlots = 2048;  // a power of two
constexpr size_t kMaxKept = kSlots / 4 * 3;

}  // namespace

ClimbDistanceMemo::Climb ClimbDistanceMemo::Of(const PerfRecord& p, double weight, double start, double distance,
                                               const SystemsRecord* systems, const RouteLeg* leg,
                                               const RouteRecord* route) {
  Climb c;
  std::memset(&c, 0, sizeof c);  // the padding too: climbs are compared byte by byte
  // Every speed the climb schedule reads, the cap with them.
  const std::array<int32_t, 8> schedule = ClimbScheduleFields(p);
  std::memcpy(c.speeds, schedule.data(), sizeof schedule);
  c.speeds[8] = p.climbSpeedCapActive;
  c.speeds[9] = p.climbSpeedCap;
  c.weight = weight;
  c.start = start;
  c.distance = distance;
  if (leg != nullptr) {
    // A leg's climb reads its course (the track) and its forecast winds.
    c.hasLeg = 1;
    c.course = leg->course;
    std::memcpy(c.winds, leg->winds, sizeof c.winds);
  }
  c.systems = systems;
  c.route = route;
  return c;
}

uint32_t ClimbDistanceMemo::FirstSlot(const Climb& c) const {
  return MemoFirstSlot(MemoBits(c.start), MemoBits(c.weight), MemoBits(c.distance), kSlots - 1);
}

void ClimbDistanceMemo::Clear() {
  kept_.clear();
  std::fill(slots_.begin(), slots_.end(), -1);
}

const DistanceRun* ClimbDistanceMemo::Find(const Climb& climb) const {
  if (slots_.empty()) return nullptr;
  for (uint32_t i = FirstSlot(climb); slots_[i] >= 0; i = (i + 1) & (kSlots - 1)) {
    const Kept& k = kept_[static_cast<size_t>(slots_[i])];
    if (std::memcmp(&k.climb, &climb, sizeof climb) == 0) return &k.run;
  }
  return nullptr;
}

void ClimbDistanceMemo::Keep(const Climb& climb, const DistanceRun& run) {
  if (kept_.size() >= kMaxKept) return;
  if (slots_.empty()) slots_.assign(kSlots, -1);
  uint32_t i = FirstSlot(climb);
  while (slots_[i] >= 0) i = (i + 1) & (kSlots - 1);
  slots_[i] = static_cast<int32_t>(kept_.size());
  kept_.push_back({climb, run});
}
