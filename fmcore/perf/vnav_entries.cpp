#include "fmcore/perf/vnav_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/speed_entry_checks.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr SpeedLimits kClimbLimits{200, 360, 0.4, 0.86};
constexpr SpeedLimits kCruiseLimits{100, 460, 0.4, 0.99};
constexpr SpeedLimits kDescentLimits{150, 360, 0.4, 0.86};

PerfRecord& Start(const VnavRecords& r) { return StartPerfModification(r.fmc, r.act, r.mod); }

double TextNumber(std::string_view s) { return std::atof(std::string(s).c_str()); }

EntryResult CopyDownPair(int32_t speed, int32_t altitude) {
  if (altitude == 0) return EntryResult::Stay();
  return CopiedDownFormatted("%d/%d", speed, altitude);
}

}  // namespace

const PerfRecord& VnavRecords::Working() const { return fmc.perfModPending ? mod : act; }

PerfRecord& StartPerfModification(FmcStateRecord& fmc, const PerfRecord& act, PerfRecord& mod) {
  if (!fmc.perfModPending) {
    fmc.perfModPending = 1;
    fmc.pendingExec = EXEC_PERF_MOD;
    mod = act;
  }
  return mod;
}

void MachText(double mach, char* out, int size) {
  char text[32];
  std::snprintf(text, sizeof text, "%3.3f", mach);
  std::snprintf(out, static_cast<size_t>(size), "%s", text + 1);
}

EntryResult EnterVnavClimbSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) {
    Start(r).climbEcon = 1;
    return EntryResult::Accepted();
  }
  const std::string_view s = sp.View();
  const bool pair = IsClimbSpeedPairEntry(sp.text);
  const SpeedEntryKind kind = pair ? SpeedEntryInvalid : ClassifySpeedEntry(sp.text, kClimbLimits);
  if (!pair && kind == SpeedEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  if (pair) {
    p.climbCas = DigitsValue(s.substr(0, 3));
    p.climbMach = static_cast<float>(TextNumber(s.substr(4)));
  } else if (kind == SpeedEntryCas) {
    p.climbCas = DigitsValue(s);
  } else {
    p.climbMach = static_cast<float>(TextNumber(s));
  }
  p.climbEcon = 0;
  p.climbEngineOut = 0;
  return EntryResult::Accepted();
}

EntryResult EnterVnavCruiseSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[32];
    const double speed = r.Working().cruiseSpeed;
    if (speed >= 1.0) std::snprintf(text, sizeof text, "%3.0f", speed);
    else MachText(speed, text, sizeof text);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  if (sp.IsDelete()) {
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
    p.descentMach = static_cast<float>(TextNumber(s.substr(0, s.size() - 4)));
    p.descentCas = DigitsValue(s.substr(s.size() - 3));
  } else if (kind == SpeedEntryCas) {
    p.descentCas = DigitsValue(s);
  } else {
    p.descentMach = static_cast<float>(TextNumber(s));
  }
  p.descentEcon = 0;
  return {EntryResult::Accepted(), 1};
}

EntryResult EnterVnavClimbSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return CopyDownPair(w.climbTransitionSpeed, w.climbTransitionAltitude);
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.climbTransitionSpeed = 0;
    p.climbTransitionAltitude = 0;
    return EntryResult::Accepted();
  }
  if (!IsSpeedAltitudeEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  p.climbTransitionSpeed = SpeedAltitudeSpeed(sp.text);
  p.climbTransitionAltitude = SpeedAltitudeFeet(sp.text);
  return EntryResult::Accepted();
}

EntryResult EnterVnavClimbSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return CopyDownPair(w.climbRestrictionSpeed, w.climbRestrictionAltitude);
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.climbRestrictionSpeed = 0;
    p.climbRestrictionAltitude = 0;
    return EntryResult::Accepted();
  }
  if (!IsSpeedAltitudeEntry(sp.text) || SpeedAltitudeSpeed(sp.text) >= w.climbCas ||
      SpeedAltitudeFeet(sp.text) >= w.cruiseAltitude)
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t speed = SpeedAltitudeSpeed(sp.text);
  const int32_t feet = SpeedAltitudeFeet(sp.text);
  PerfRecord& p = Start(r);
  p.climbRestrictionSpeed = speed;
  p.climbRestrictionAltitude = feet;
  return EntryResult::Accepted();
}

DescentEntryResult EnterVnavDescentSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return {CopyDownPair(w.descentTransitionSpeed, w.descentTransitionAltitude), 0};
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.descentTransitionSpeed = 0;
    p.descentTransitionAltitude = 0;
    // The path was built with the transition: it is built afresh without it.
    return {EntryResult::Accepted(), 1};
  }
  if (!IsSpeedAltitudeEntry(sp.text)) return {EntryResult::Refused(MSG_INVALID_ENTRY), 0};
  PerfRecord& p = Start(r);
  p.descentTransitionSpeed = SpeedAltitudeSpeed(sp.text);
  p.descentTransitionAltitude = SpeedAltitudeFeet(sp.text);
  return {EntryResult::Accepted(), 1};
}

DescentEntryResult EnterVnavDescentSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return {CopyDownPair(w.descentRestrictionSpeed, w.descentRestrictionAltitude), 0};
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.descentRestrictionSpeed = 0;
    p.descentRestrictionAltitude = 0;
    return {EntryResult::Accepted(), 1};
  }
  if (!IsSpeedAltitudeEntry(sp.text) || SpeedAltitudeSpeed(sp.text) >= w.descentCas ||
      SpeedAltitudeFeet(sp.text) >= w.cruiseAltitude)
    return {EntryResult::Refused(MSG_INVALID_ENTRY), 0};
  const int32_t speed = SpeedAltitudeSpeed(sp.text);
  const int32_t feet = SpeedAltitudeFeet(sp.text);
  PerfRecord& p = Start(r);
  p.descentRestrictionSpeed = speed;
  p.descentRestrictionAltitude = feet;
  return {EntryResult::Accepted(), 1};
}

EntryResult EnterVnavTransAlt(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r.Working().transitionAltitude);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  if (ClassifyAltitudeEntry(sp.text) == AltEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t feet = AltitudeEntryFeet(sp.text);
  Start(r).transitionAltitude = feet;
  return EntryResult::Accepted();
}

EntryResult DeleteClimbConstraint(const EntryScratchpad& sp, const VnavRecords& r) {
  if (!sp.IsDelete()) return EntryResult::Stay();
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

EntryResult EnterVnavStepSize(const EntryScratchpad& sp, PerfRecord& act) {
  if (sp.Empty()) {
    char text[16];
    if (act.stepSize == STEP_SIZE_ICAO) std::snprintf(text, sizeof text, "ICAO");
    else std::snprintf(text, sizeof text, "%d", act.stepSize);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  if (sp.IsDelete()) {
    act.stepSize = STEP_SIZE_ICAO;
    return EntryResult::Accepted();
  }
  const bool icao = sp.View() == "ICAO";
  if (!icao && !IsStepSizeEntry(sp.text)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  act.stepSize = icao ? STEP_SIZE_ICAO : DigitsValue(sp.View());
  return EntryResult::Accepted();
}

void SelectVnavEcon(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  p.climbEcon = p.cruiseEcon = p.descentEcon = 1;
  p.cruiseEngineOut = p.climbEngineOut = p.cruiseLrc = 0;
}

void SelectVnavEngineOut(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  p.cruiseEcon = p.climbEcon = p.cruiseLrc = 0;
  p.cruiseEngineOut = p.climbEngineOut = 1;
}

void SelectLongRangeCruise(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  p.cruiseLrc = 1;
  p.cruiseEcon = p.cruiseEngineOut = 0;
}

void SelectClimbDirect(const VnavRecords& r) { Start(r).climbConstraintAction = 1; }

void SelectDescentNow(const VnavRecords& r) { Start(r).descentConstraintAction = 1; }
