/*
 * Serves a still-air climb step by keeping its weight-free part in two hash tables and applying
 * weight and extra drag afresh on each call. MemoStillAirClimbPoint finds the schedule's Mach or
 * CAS by altitude, makes the target speed of it, then finds the point by altitude and speed. A
 * ClimbPointMemoRun must be open with the same model and systems; otherwise, or when a table is
 * full, the values are worked out directly. An entry counts as empty unless it carries the open
 * run's number.
 */
#include "fmcore/guidance/climb_point_memo_run.h"

#include <bit>
#include <cstdint>

#include "common/fmc/perf_record.h"
#include "fmcore/guidance/memo_slots.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

// EntryOf wraps its probe with slots - 1 as a bit mask, which reaches every slot only for a power
// of two.
static_assert(std::has_single_bit(static_cast<uint32_t>(ClimbPointMemo::kScheduleSlots)));
static_assert(std::has_single_bit(static_cast<uint32_t>(ClimbPointMemo::kPointSlots)));

// The run's entry of a key in a table, or one claimed empty for it (`fresh`)
// when the run has none yet; null once a quarter of the slots is all that is
// left (a probe always ends at an empty slot).
template <typename Entry, int32_t kSlots, typename Same>
Entry* EntryOf(Entry (&entries)[kSlots], int32_t& count, uint32_t run, uint32_t first, Same same, bool& fresh) {
  fresh = false;
  constexpr uint32_t kMask = kSlots - 1;
  for (uint32_t i = first & kMask;; i = (i + 1) & kMask) {
    Entry& e = entries[i];
    if (e.run != run) {
      // Checked only at an empty slot, so keys already held are still found in a full table. With
      // 1024 slots, 768 entries would be the most.
      if (count >= kSlots / 4 * 3) return nullptr;
      ++count;
      e = Entry{};
      // The entry counts as held from here on with a zeroed key, so a caller that gets `fresh`
      // must fill in key and values before the next lookup.
      e.run = run;
      fresh = true;
      return &e;
    }
    if (same(e)) return &e;
  }
}

StillAirClimbPoint PointOf(const ClimbPointMemoEntry& e) {
  StillAirClimbPoint p;
  p.valid = e.valid;
  p.speedKt = e.speedKt;
  p.v = e.v;
  p.thrust = e.thrust;
  p.energyShare = e.energyShare;
  p.drag = DragParts{e.q, e.liftFactor, e.profileCd};
  return p;
}

void Keep(ClimbPointMemoEntry& e, const StillAirClimbPoint& p) {
  e.valid = p.valid;
  e.speedKt = p.speedKt;
  e.v = p.v;
  e.thrust = p.thrust;
  e.energyShare = p.energyShare;
  e.q = p.drag.q;
  e.liftFactor = p.drag.liftFactor;
  e.profileCd = p.drag.profileCd;
}

// ClimbMachOrCasAt, from the memo's schedule table.
double MachOrCasAt(ClimbPointMemo& memo, const PerfRecord& speeds, double h, uint64_t altitude) {
  bool fresh = false;
  ClimbScheduleMemoEntry* e = EntryOf(
      memo.schedule, memo.scheduleCount, memo.run, FirstMemoSlot(altitude, 0, 0, ClimbPointMemo::kScheduleSlots - 1),
      [altitude](const ClimbScheduleMemoEntry& x) { return x.altitude == altitude; }, fresh);
  if (e == nullptr) return ClimbMachOrCasAt(speeds, h);
  // The key is the altitude alone. Other climb speeds rewrite the entry in place, so a change of
  // them takes no further slot.
  if (fresh || e->climbMach != speeds.climbMach || e->climbCas != speeds.climbCas) {
    e->altitude = altitude;
    e->climbMach = speeds.climbMach;
    e->climbCas = speeds.climbCas;
    e->machOrCas = ClimbMachOrCasAt(speeds, h);
  }
  return e->machOrCas;
}

}  // namespace

ClimbPointMemoRun::ClimbPointMemoRun(ClimbPointMemo& memo, const PerformanceModel* model,
                                     const SystemsRecord* systems)
    : memo_(memo) {
  // Entries carry the number of the run that wrote them; when the numbers go
  // round, older entries could carry the new number, so all are emptied.
  if (++memo.run == 0) {
    for (ClimbScheduleMemoEntry& e : memo.schedule) e.run = 0;
    for (ClimbPointMemoEntry& e : memo.points) e.run = 0;
    // Numbering restarts at 1 because 0 now marks the emptied entries.
    memo.run = 1;
  }
  // The new run number has made every entry stale at once, so the counts that limit filling start
  // over with it.
  memo.scheduleCount = memo.pointCount = 0;
  memo.model = model;
  memo.systems = systems;
}

ClimbPointMemoRun::~ClimbPointMemoRun() {
  // No reference has a null address, so with the model null every later call fails the comparison
  // in MemoStillAirClimbPoint and computes directly.
  memo_.model = nullptr;
  memo_.systems = nullptr;
}

SegmentPoint MemoStillAirClimbPoint(ClimbPointMemo& memo, const PerformanceModel& model, const PerfRecord& speeds,
                                    double h, const AirportRunwayRecord* runway, const SystemsRecord* systems,
                                    double weightLb, double extraCd) {
  // Compared by address: the contents of both records must stay unchanged while a run is open.
  if (&model != memo.model || systems != memo.systems) {
    return StillAirClimbPointAtWeight(
        model, StillAirClimbPointAt(model, h, ClimbTargetSpeed(speeds, h, runway), systems), weightLb, extraCd);
  }
  const uint64_t altitude = MemoKeyBits(h);
  // The runway is in neither key; its effect is in the speed, which is part of the point's key.
  const double speed = ClimbTargetSpeed(speeds, h, runway, MachOrCasAt(memo, speeds, h, altitude));
  const uint64_t speedKey = MemoKeyBits(speed);
  bool fresh = false;
  ClimbPointMemoEntry* e = EntryOf(
      memo.points, memo.pointCount, memo.run, FirstMemoSlot(altitude, speedKey, 0, ClimbPointMemo::kPointSlots - 1),
      [altitude, speedKey](const ClimbPointMemoEntry& x) { return x.altitude == altitude && x.speed == speedKey; },
      fresh);
  if (e == nullptr) {
    return StillAirClimbPointAtWeight(model, StillAirClimbPointAt(model, h, speed, systems), weightLb, extraCd);
  }
  if (fresh) {
    e->altitude = altitude;
    e->speed = speedKey;
    // An invalid point is kept too, and served as invalid without being worked out again.
    Keep(*e, StillAirClimbPointAt(model, h, speed, systems));
  }
  return StillAirClimbPointAtWeight(model, PointOf(*e), weightLb, extraCd);
}
