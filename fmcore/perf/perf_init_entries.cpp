// The PERF INIT entry handlers.
#include "fmcore/perf/perf_init_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/perf/perf_modification.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr float kMinGrossWeight = 179.0f, kMaxGrossWeight = 409.0f;
constexpr float kMinZfw = 179.0f, kMaxZfw = 288.0f;
constexpr double kMaxFuelEntry = 230.0;

double EntryNumber(const EntryScratchpad& sp) { return std::strtod(std::string(sp.View()).c_str(), nullptr); }

// A weight entry in thousand lb.
float EntryWeight(const EntryScratchpad& sp, int32_t weightInKg) {
  // In kilogram mode a typed 100 becomes 100 / 0.45359237, about 220.5 thousand lb.
  double value = EntryNumber(sp);
  if (weightInKg) value /= KG_PER_LB;
  return static_cast<float>(value);
}

bool InRange(float v, float low, float high) { return v >= low && v <= high; }

// Every weight change clears the takeoff speeds; the crew hears of it on the ground.
EntryResult ClearTakeoffSpeeds(const EntryScratchpad& sp, PerfRecord& perf) {
  // Read before the clearing below, after which all three are zero. Only v1, vr and v2 decide on
  // the message, not the ref values cleared with them.
  const bool speedsWereSet = perf.v1 != 0 || perf.vr != 0 || perf.v2 != 0;
  perf.v1 = perf.vr = perf.v2 = 0;
  perf.refV1 = perf.refVr = perf.refV2 = 0;
  if (speedsWereSet && sp.fmc->onGround) return EntryResult::TakenWithMessage(MSG_TAKEOFF_SPEEDS_DELETED);
  return EntryResult::Accepted();
}

// The gross weight or the ZFW typed: the other is worked out from the fuel on
// board, and both must lie within their limits.
EntryResult EnterWeightPair(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg, bool zfwTyped) {
  if (sp.Empty()) return EntryResult::Stay();
  // DELETE is accepted but changes nothing: neither weight is blanked.
  if (sp.IsDelete()) return EntryResult::Accepted();
  if (!IsDecimalEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const float typed = EntryWeight(sp, weightInKg);
  // With 60 of fuel on board, a ZFW of 250 typed gives a gross weight of 310, and a gross weight
  // of 310 typed gives a ZFW of 250.
  const float fuel = static_cast<float>(perf.fuel);
  const float gross = zfwTyped ? typed + fuel : typed;
  const float zfw = zfwTyped ? typed : typed - fuel;
  // Both weights are tested before either is stored, so a refusal leaves the old pair standing.
  // With 60 of fuel a gross weight of 360 is refused although it lies within its own limits,
  // because the ZFW would be 300, above 288.
  if (!InRange(gross, kMinGrossWeight, kMaxGrossWeight) || !InRange(zfw, kMinZfw, kMaxZfw))
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  perf.grossWeight = gross;
  perf.zfw = zfw;
  return ClearTakeoffSpeeds(sp, perf);
}

}  // namespace

EntryResult EnterPerfGrossWeight(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg) {
  return EnterWeightPair(sp, perf, weightInKg, false);
}

EntryResult EnterPerfZfw(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg) {
  return EnterWeightPair(sp, perf, weightInKg, true);
}

// lb is written as soon as the text has the decimal form, so it can hold an out-of-range number
// when the result is false. Callers should use it only after true.
bool WeightEntryInRange(const EntryScratchpad& sp, int32_t weightInKg, double lowest, double highest, double& lb) {
  const std::string text(sp.View());
  if (!IsDecimalEntry(text.c_str())) return false;
  lb = std::atof(text.c_str());
  if (weightInKg) lb /= KG_PER_LB;
  return lb >= lowest && lb <= highest;
}

EntryResult EnterPerfReserves(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) return EntryResult::Accepted();
  if (!IsDecimalEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const float reserves = EntryWeight(sp, weightInKg);
  // Reserves must be strictly below the fuel on board, so with no fuel even an entry of 0 is
  // refused.
  if (!(reserves < perf.fuel)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  perf.reserves = reserves;
  return EntryResult::Accepted();
}

EntryResult EnterPerfFuel(const EntryScratchpad& sp, PerfRecord& perf, FuelBurnState& burn, int32_t weightInKg) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) {
    if (perf.fuelSource == FUEL_MANUAL) {
      // Only a manual figure has anything to undo. A lastTime of 0 makes the next
      // UpdateFuelAndGrossWeight take the tank quantity afresh instead of burning down from the
      // typed fuel.
      burn.computedFuel = 0;
      burn.lastTime = 0;
      perf.fuelSource = FUEL_CALC;
    }
    return EntryResult::Accepted();
  }
  if (!IsDecimalEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const double typed = EntryNumber(sp);
  if (typed < 0.0 || typed > kMaxFuelEntry) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // With lastTime at 0, the fuel update seeds its computed fuel from this entry once an engine
  // runs, instead of carrying on from the earlier total. Until then the typed figure holds.
  burn.computedFuel = 0;
  burn.lastTime = 0;
  perf.fuelSource = FUEL_MANUAL;
  perf.fuel = weightInKg ? typed / KG_PER_LB : typed;
  return EntryResult::Accepted();
}

EntryResult EnterPerfCostIndex(const EntryScratchpad& sp, PerfRecord& perf) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) return EntryResult::Accepted();
  // During the descent phase even a well-formed cost index is refused. DELETE returned above, in
  // any phase, and keeps the old index.
  if (!IsCostIndexEntry(sp.text) || sp.fmc->vnavPhase == VNAV_DESCENT) return EntryResult::Refused(MSG_INVALID_ENTRY);
  perf.costIndex = DigitsValue(sp.View(), 4);
  return EntryResult::Accepted();
}

EntryResult EnterPerfStepSize(const EntryScratchpad& sp, PerfRecord& perf) {
  return EnterStepSize(sp, perf, sp.fmc->onGround != 0);
}

EntryResult EnterStepSize(const EntryScratchpad& sp, PerfRecord& perf, bool taken) {
  if (sp.Empty()) {
    char text[16];
    // STEP_SIZE_ICAO is 1, a number IsStepSizeEntry never lets through, so it cannot be confused
    // with a typed step, not even with "0".
    if (perf.stepSize == STEP_SIZE_ICAO) std::snprintf(text, sizeof text, "ICAO");
    else std::snprintf(text, sizeof text, "%d", perf.stepSize);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  // Handled before `taken` is looked at, so DELETE goes back to ICAO even where a typed step would
  // be refused.
  if (sp.IsDelete()) {
    perf.stepSize = STEP_SIZE_ICAO;
    return EntryResult::Accepted();
  }
  const bool icao = sp.View() == "ICAO";
  if ((!icao && !IsStepSizeEntry(sp.text)) || !taken) return EntryResult::Refused(MSG_INVALID_ENTRY);
  perf.stepSize = icao ? STEP_SIZE_ICAO : DigitsValue(sp.View(), 4);
  return EntryResult::Accepted();
}

EntryResult EnterCruiseAltitude(PerfRecord& perfAct, PerfRecord& perfMod, FmcStateRecord& fmc, const EntryScratchpad& sp,
                                int32_t pageId) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) return EntryResult::Accepted();
  const std::string_view s = sp.View();
  int32_t feet = 0;
  switch (ClassifyAltitudeForm(sp.text)) {
    // Three digits are hundreds of feet: 350 gives 35000.
    case AltEntryHundreds: feet = DigitsValue(s, 3) * 100; break;
    case AltEntryFeet4:
    // The integer division drops the last digit, so 35007 is kept as 35000.
    case AltEntryFeet5: feet = DigitsValue(s, 5) / 10 * 10; break;
    // The two leading characters are skipped: FL350 reads as 350 and gives 35000.
    case AltEntryFlightLevel: feet = DigitsValue(s.substr(2), 3) * 100; break;
    default: return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
  // A level the aircraft cannot reach is a well-formed entry it cannot fly.
  if (IsPastCeiling(AltitudeEntryFeet(sp.text))) return EntryResult::Refused(MSG_UNABLE_CRZ_ALT);
  // The record is chosen only after every check has passed. Starting the modification any earlier
  // would leave EXEC waiting for a change that was then refused.
  PerfRecord* target = &perfAct;
  if (pageId == PAGE_VNAV) {
    target = &StartPerfModification(fmc, perfAct, perfMod);
  }
  target->cruiseAltitude = feet;
  return EntryResult::Accepted();
}
