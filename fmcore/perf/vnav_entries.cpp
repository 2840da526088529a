/*
 * Turns scratchpad text and prompts of the climb, cruise and descent into changes of the
 * performance modification. Texts are checked against the working record first, and Start runs
 * only once an entry is accepted, so an empty or refused text leaves the records alone. Typed
 * speeds and the mode prompts share the same ECON, engine-out and long range flags, which have to
 * be kept consistent whenever one is set. Descent entries also report whether the path must be
 * rebuilt.
 */
#include "fmcore/perf/vnav_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/perf_modification.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/speed_entry_checks.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Each row is a CAS range followed by a Mach range. The climb and descent rows bound single speeds
// only; a typed pair is judged by its own pair check instead.
constexpr SpeedLimits kClimbLimits{200, 360, 0.4, 0.86};
constexpr SpeedLimits kCruiseLimits{100, 460, 0.4, 0.99};
constexpr SpeedLimits kDescentLimits{150, 360, 0.4, 0.86};

PerfRecord& Start(const VnavRecords& r) { return StartPerfModification(r.fmc, r.act, r.mod); }

// The copy gives atof the terminator that a string_view does not guarantee.
double TextNumber(std::string_view s) { return std::atof(std::string(s).c_str()); }

EntryResult CopyDownPair(int32_t speed, int32_t altitude) {
  // An altitude of 0 marks a pair that was never set or was deleted, so there is nothing to copy.
  // A set pair comes down in the form it is typed in, such as 250/10000.
  if (altitude == 0) return EntryResult::Stay();
  return CopiedDownFormatted("%d/%d", speed, altitude);
}

// A speed/altitude pair of the climb or the descent (its transition or its
// restriction): nothing typed copies it down, DELETE clears it, an entry sets it;
// each change starts a modification. A restriction (underCas, the schedule's
// CAS) must lie below that speed and below the cruise altitude.
using PerfField = int32_t PerfRecord::*;
EntryResult EnterSpeedAltitude(const EntryScratchpad& sp, const VnavRecords& r, PerfField speed, PerfField altitude,
                               PerfField underCas) {
  // This reads the modification when one is already pending, so the copy-down and the checks see
  // changes not yet executed.
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return CopyDownPair(w.*speed, w.*altitude);
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.*speed = 0;
    p.*altitude = 0;
    return EntryResult::Accepted();
  }
  if (!IsSpeedAltitudeEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t typedSpeed = SpeedAltitudeSpeed(sp.text);
  const int32_t typedFeet = SpeedAltitudeFeet(sp.text);
  // A null underCas marks a transition and skips both limits. For a restriction, equality is
  // refused too: with a schedule CAS of 300 and a cruise altitude of 35000, 250/10000 passes while
  // 300/10000 and 250/35000 do not. This must stay ahead of Start, or a refused entry would open a
  // modification.
  if (underCas != nullptr && (typedSpeed >= w.*underCas || typedFeet >= w.cruiseAltitude))
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  p.*speed = typedSpeed;
  p.*altitude = typedFeet;
  return EntryResult::Accepted();
}

// A descent entry taken (entered or deleted) asks for the path afresh.
DescentEntryResult WithRecalc(const EntryResult& entry) { return {entry, entry.Accepts() ? 1 : 0}; }

}  // namespace

const PerfRecord& VnavRecords::Working() const { return fmc.perfModPending ? mod : act; }

void MachText(double mach, char* out, int size) {
  char text[32];
  std::snprintf(text, sizeof text, "%3.3f", mach);
  // Skips the leading zero: 0.8 prints as "0.800" and leaves ".800". The value has to be below 1,
  // because the first character is dropped whatever it is.
  std::snprintf(out, static_cast<size_t>(size), "%s", text + 1);
}

EntryResult EnterVnavClimbSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) {
    // Only the flag changes. The selected CAS and Mach stay in the record.
    Start(r).climbEcon = 1;
    return EntryResult::Accepted();
  }
  const std::string_view s = sp.View();
  const bool pair = IsClimbSpeedPairEntry(sp.text);
  // A pair bypasses the single-speed check, so kind is just a filler then, and pair has to be
  // tested before kind from here on.
  const SpeedEntryKind kind = pair ? SpeedEntryInvalid : ClassifySpeedEntry(sp.text, kClimbLimits);
  if (!pair && kind == SpeedEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  if (pair) {
    // A climb pair has its CAS first: "290/.780" gives 290 from the first three characters, skips
    // the separator, and reads .780 from the rest. A single speed replaces only the value of its
    // own kind and leaves the other as it was.
    p.climbCas = DigitsValue(s.substr(0, 3), 3);
    p.climbMach = static_cast<float>(TextNumber(s.substr(4)));
  } else if (kind == SpeedEntryCas) {
    p.climbCas = DigitsValue(s, 3);
  } else {
    p.climbMach = static_cast<float>(TextNumber(s));
  }
  // A typed speed takes over from both ECON and engine-out, so both flags must drop with it.
  p.climbEcon = 0;
  p.climbEngineOut = 0;
  return EntryResult::Accepted();
}

EntryResult EnterVnavCruiseSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[32];
    const double speed = r.Working().cruiseSpeed;
    // One field holds either a CAS or a Mach. Typed values are at least 100 for a CAS and at most
    // .99 for a Mach, so 1.0 separates them: 290 copies down as "290" and 0.84 as ".840".
    if (speed >= 1.0) std::snprintf(text, sizeof text, "%3.0f", speed);
    else MachText(speed, text, sizeof text);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  if (sp.IsDelete()) {
    // DELETE returns the cruise to ECON and drops the two competing modes, leaving the speed value
    // itself in place.
    PerfRecord& p = Start(r);
    p.cruiseEcon = 1;
    p.cruiseLrc = 0;
    p.cruiseEngineOut = 0;
    return EntryResult::Accepted();
  }
  if (ClassifySpeedEntry(sp.text, kCruiseLimits) == SpeedEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  p.cruiseSpeed = static_cast<float>(TextNumber(sp.View()));
  p.cruiseEcon = 0;
  p.cruiseLrc = 0;
  p.cruiseEngineOut = 0;
  return EntryResult::Accepted();
}

bool ChangesDescentSchedule(const PerfRecord& act, const PerfRecord& mod) {
  // Differing CAS or Mach values count only while the modification has ECON off. With ECON on in
  // both records, 280 against 290 is no change; switching ECON on or off is caught by the separate
  // flag comparison.
  const bool selectedSpeeds =
      mod.descentEcon == 0 && (mod.descentCas != act.descentCas || mod.descentMach != act.descentMach);
  return mod.descentEcon != act.descentEcon || selectedSpeeds ||
         mod.descentTransitionSpeed != act.descentTransitionSpeed ||
         mod.descentTransitionAltitude != act.descentTransitionAltitude ||
         mod.descentRestrictionSpeed != act.descentRestrictionSpeed ||
         mod.descentRestrictionAltitude != act.descentRestrictionAltitude;
}

DescentEntryResult EnterVnavDescentSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) return {EntryResult::Stay(), 0};
  if (sp.IsDelete()) {
    Start(r).descentEcon = 1;
    return {EntryResult::Accepted(), 1};
  }
  const std::string_view s = sp.View();
  const bool pair = IsDescentSpeedPairEntry(sp.text);
  const SpeedEntryKind kind = pair ? SpeedEntryInvalid : ClassifySpeedEntry(sp.text, kDescentLimits);
  if (!pair && kind == SpeedEntryInvalid) return {EntryResult::Refused(MSG_INVALID_ENTRY), 0};
  PerfRecord& p = Start(r);
  if (pair) {
    // A descent pair has its Mach first and is cut from the end, which works for any Mach length:
    // ".78/290" has seven characters, so the first three are the Mach and the last three the CAS.
    p.descentMach = static_cast<float>(TextNumber(s.substr(0, s.size() - 4)));
    p.descentCas = DigitsValue(s.substr(s.size() - 3), 3);
  } else if (kind == SpeedEntryCas) {
    p.descentCas = DigitsValue(s, 3);
  } else {
    p.descentMach = static_cast<float>(TextNumber(s));
  }
  p.descentEcon = 0;
  return {EntryResult::Accepted(), 1};
}

EntryResult EnterVnavClimbSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  return EnterSpeedAltitude(sp, r, &PerfRecord::climbTransitionSpeed, &PerfRecord::climbTransitionAltitude, nullptr);
}

// The limit is the climb CAS of the working record, so a CAS typed in a pending modification
// already counts before EXEC.
EntryResult EnterVnavClimbSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  return EnterSpeedAltitude(sp, r, &PerfRecord::climbRestrictionSpeed, &PerfRecord::climbRestrictionAltitude,
                            &PerfRecord::climbCas);
}

// The path was built with the pair: any change to it, DELETE included, has it
// built afresh.
DescentEntryResult EnterVnavDescentSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  return WithRecalc(
      EnterSpeedAltitude(sp, r, &PerfRecord::descentTransitionSpeed, &PerfRecord::descentTransitionAltitude, nullptr));
}

DescentEntryResult EnterVnavDescentSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  return WithRecalc(EnterSpeedAltitude(sp, r, &PerfRecord::descentRestrictionSpeed,
                                       &PerfRecord::descentRestrictionAltitude, &PerfRecord::descentCas));
}

EntryResult EnterVnavTransAlt(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r.Working().transitionAltitude);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  // DELETE has no branch here and is refused as an invalid entry, because its letters fit no
  // altitude form. "180", "18000" and "FL180" all store 18000.
  if (ClassifyAltitudeEntry(sp.text) == AltEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t feet = AltitudeEntryFeet(sp.text);
  Start(r).transitionAltitude = feet;
  return EntryResult::Accepted();
}

EntryResult DeleteClimbConstraint(const EntryScratchpad& sp, const VnavRecords& r) {
  if (!sp.IsDelete()) return EntryResult::Stay();
  // SelectClimbDirect writes 1 to this same word, so within one modification the later of the two
  // requests replaces the earlier.
  Start(r).climbConstraintAction = 2;
  return EntryResult::Accepted();
}

EntryResult DeleteDescentConstraint(const EntryScratchpad& sp, const VnavRecords& r) {
  if (!sp.IsDelete()) return EntryResult::Stay();
  Start(r).descentConstraintAction = 2;
  return EntryResult::Accepted();
}

EntryResult CopyMaxAngleToScratchpad(const PerfRecord& act) {
  // Whatever was typed gives way to the speed.
  return CopiedDownFormatted("%d", act.maxAngleSpeed);
}

EntryResult EnterVnavStepSize(const EntryScratchpad& sp, PerfRecord& act) { return EnterStepSize(sp, act, true); }

void SelectVnavEcon(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  // ECON is set for all three phases at once, and every competing mode is cleared with it.
  p.climbEcon = p.cruiseEcon = p.descentEcon = 1;
  p.cruiseEngineOut = p.climbEngineOut = p.cruiseLrc = 0;
}

void SelectVnavEngineOut(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  // The descent flag is left alone: engine-out covers the climb and the cruise only.
  p.cruiseEcon = p.climbEcon = p.cruiseLrc = 0;
  p.cruiseEngineOut = p.climbEngineOut = 1;
}

void SelectLongRangeCruise(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  p.cruiseLrc = 1;
  // Only cruise modes give way; the climb and descent keep theirs.
  p.cruiseEcon = p.cruiseEngineOut = 0;
}

void SelectClimbDirect(const VnavRecords& r) { Start(r).climbConstraintAction = 1; }

void SelectDescentNow(const VnavRecords& r) { Start(r).descentConstraintAction = 1; }
