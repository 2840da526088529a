/*
 * Caches cruise fuel flows in an open-addressed hash table for the length of one run. Opening a
 * run raises the run number, which turns older entries into empty slots without clearing them.
 * Closing it detaches the model, after which lookups compute directly.
 */
#include "fmcore/guidance/fuel_flow_memo_run.h"

#include <bit>
#include <cstdint>

#include "fmcore/guidance/level_thrust_search.h"
#include "fmcore/guidance/memo_slots.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {

constexpr uint32_t kSlotMask = FuelFlowMemo::kSlots - 1;
static_assert(std::has_single_bit(static_cast<uint32_t>(FuelFlowMemo::kSlots)));
static_assert(FuelFlowMemo::kMaxEntries < FuelFlowMemo::kSlots, "a probe always ends at an empty slot");

}  // namespace

FuelFlowMemoRun::FuelFlowMemoRun(FuelFlowMemo& memo, const PerformanceModel* model) : memo_(memo) {
  // Entries carry the number of the run that wrote them; when the numbers go
  // round, older entries could carry the new number, so all are emptied.
  if (++memo.run == 0) {
    // An open run's number is not 0, so these entries read as empty.
    for (FuelFlowMemoEntry& e : memo.entries) e.run = 0;
    memo.run = 1;
  }
  memo.count = 0;
  memo.searchDown = memo.searchUp = -1;
  memo.model = model;
}

FuelFlowMemoRun::~FuelFlowMemoRun() { memo_.model = nullptr; }

double MemoCruiseFuelFlow(FuelFlowMemo& memo, double trueAirspeed, double altitude, double weight,
                          const PerformanceModel* model) {
  // The null test is needed because memo.model is itself null between runs and would match a null
  // model.
  if (model == nullptr || model != memo.model) return CruiseFuelFlow(trueAirspeed, altitude, weight, model);
  const uint64_t a = MemoBits(trueAirspeed), b = MemoBits(altitude), c = MemoBits(weight);
  for (uint32_t i = MemoFirstSlot(a, b, c, kSlotMask);; i = (i + 1) & kSlotMask) {
    FuelFlowMemoEntry& e = memo.entries[i];
    // An entry from another run ends the probe: the value is not stored, so it is computed here,
    // with the search hints carried from one miss to the next.
    if (e.run != memo.run) {
      LevelThrustHint hint{memo.searchDown, memo.searchUp};
      const double flow = CruiseFuelFlow(trueAirspeed, altitude, weight, model, &hint);
      memo.searchDown = hint.down;
      memo.searchUp = hint.up;
      // Once full, results are still returned but not stored, which keeps an empty slot for probes
      // to end at.
      if (memo.count < FuelFlowMemo::kMaxEntries) {
        e = FuelFlowMemoEntry{a, b, c, flow, memo.run};
        ++memo.count;
      }
      return flow;
    }
    if (e.trueAirspeed == a && e.altitude == b && e.weight == c) return e.fuelFlow;
  }
}
