/*
 * Takes the crew's VNAV speed, altitude and constraint entries into the performance data. Most
 * entries are checked first and then written to the modified record, which Start opens as a copy
 * of the active one, so a refused entry opens no modification. Values shown or compared come from
 * Working, which is the modified record once one is pending. The step size and the max angle speed
 * bypass this and use the active record directly.
 */
#include "fmcore/route/vnav_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/speed_entry_checks.h"
#include "fmcore/route/perf_init_entries.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// The first two numbers bound a CAS entry, the last two a Mach entry. They are passed along for
// single speeds only; speed pairs have checks of their own.
constexpr SpeedLimits kClimbLimits{200, 360, 0.4, 0.86};
constexpr SpeedLimits kCruiseLimits{100, 460, 0.4, 0.99};
constexpr SpeedLimits kDescentLimits{150, 360, 0.4, 0.86};

PerfRecord& Start(const VnavRecords& r) { return StartPerfModification(r.fmc, r.act, r.mod); }

// atof needs a terminated text, which a view does not promise, hence the copy. It returns 0 for
// text that is no number, so callers check the entry first.
double TextNumber(std::string_view s) { return std::atof(std::string(s).c_str()); }

void CopyDownPair(const EntryScratchpad& sp, int32_t speed, int32_t altitude) {
  // Altitude 0 stands for no pair, as DELETE leaves it, so nothing is copied down; 250 and 10000
  // give "250/10000".
  if (altitude == 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", speed, altitude);
  sp.CopyDown(text, sizeof text);
}

}  // namespace

const PerfRecord& VnavRecords::Working() const { return fmc.perfModPending ? mod : act; }

PerfRecord& StartPerfModification(FmcStateRecord& fmc, const PerfRecord& act, PerfRecord& mod) {
  // The active record is copied only when no modification is pending; copying it at each entry
  // would lose the changes made before.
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
  // Skips the leading zero: 0.78 prints as "0.780" and goes out as ".780". This works only for
  // values that print below 1, as 1.0 would come out as ".000".
  std::snprintf(out, static_cast<size_t>(size), "%s", text + 1);
}

void EnterVnavClimbSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) return;
  if (sp.IsDelete()) {
    // Only the economy flag changes; the speeds entered earlier stay in the record.
    Start(r).climbEcon = 1;
    return sp.Accept();
  }
  const std::string_view s = sp.View();
  const bool pair = IsClimbSpeedPairEntry(sp.text);
  // For a pair the kind is a mere placeholder, so an entry is refused only if it is neither a pair
  // nor a valid single speed.
  const SpeedEntryKind kind = pair ? SpeedEntryInvalid : ClassifySpeedEntry(sp.text, kClimbLimits);
  if (!pair && kind == SpeedEntryInvalid) return sp.Refuse(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  if (pair) {
    // CAS comes first: "280/.780" gives 280 from the first three characters and .780 from the
    // fifth on. A single speed below replaces only its own half and leaves the other.
    p.climbCas = DigitsValue(s.substr(0, 3));
    p.climbMach = static_cast<float>(TextNumber(s.substr(4)));
  } else if (kind == SpeedEntryCas) {
    p.climbCas = DigitsValue(s);
  } else {
    p.climbMach = static_cast<float>(TextNumber(s));
  }
  p.climbEcon = 0;
  p.climbEngineOut = 0;
  sp.Accept();
}

void EnterVnavCruiseSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[32];
    const double speed = r.Working().cruiseSpeed;
    // One field holds either CAS or Mach, told apart by size: 280 is copied down as "280", 0.8 as
    // ".800".
    if (speed >= 1.0) std::snprintf(text, sizeof text, "%3.0f", speed);
    else MachText(speed, text, sizeof text);
    return sp.CopyDown(text, sizeof text);
  }
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    // Economy, long range and engine-out cruise exclude each other, so each way of choosing a
    // cruise speed sets all three flags.
    p.cruiseEcon = 1;
    p.cruiseLrc = 0;
    p.cruiseEngineOut = 0;
    return sp.Accept();
  }
  if (ClassifySpeedEntry(sp.text, kCruiseLimits) == SpeedEntryInvalid) return sp.Refuse(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  p.cruiseSpeed = static_cast<float>(TextNumber(sp.View()));
  p.cruiseEcon = 0;
  p.cruiseLrc = 0;
  p.cruiseEngineOut = 0;
  sp.Accept();
}

int32_t EnterVnavDescentSpeed(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) return 0;
  if (sp.IsDelete()) {
    Start(r).descentEcon = 1;
    sp.Accept();
    return 1;
  }
  const std::string_view s = sp.View();
  const bool pair = IsDescentSpeedPairEntry(sp.text);
  const SpeedEntryKind kind = pair ? SpeedEntryInvalid : ClassifySpeedEntry(sp.text, kDescentLimits);
  if (!pair && kind == SpeedEntryInvalid) {
    sp.Refuse(MSG_INVALID_ENTRY);
    return 0;
  }
  PerfRecord& p = Start(r);
  if (pair) {
    // Here Mach comes first and its length may vary, so the pair is cut from the end: ".78/280"
    // has 7 characters, the first 3 are the Mach and the last 3 the CAS.
    p.descentMach = static_cast<float>(TextNumber(s.substr(0, s.size() - 4)));
    p.descentCas = DigitsValue(s.substr(s.size() - 3));
  } else if (kind == SpeedEntryCas) {
    p.descentCas = DigitsValue(s);
  } else {
    p.descentMach = static_cast<float>(TextNumber(s));
  }
  p.descentEcon = 0;
  sp.Accept();
  return 1;
}

void EnterVnavClimbSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return CopyDownPair(sp, w.climbTransitionSpeed, w.climbTransitionAltitude);
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.climbTransitionSpeed = 0;
    p.climbTransitionAltitude = 0;
    return sp.Accept();
  }
  // Only the form of the pair is checked here; unlike a restriction, a transition is not compared
  // with the climb speed or cruise altitude.
  if (!IsSpeedAltitudeEntry(sp.text)) return sp.Refuse(MSG_INVALID_ENTRY);
  PerfRecord& p = Start(r);
  p.climbTransitionSpeed = SpeedAltitudeSpeed(sp.text);
  p.climbTransitionAltitude = SpeedAltitudeFeet(sp.text);
  sp.Accept();
}

void EnterVnavClimbSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) return CopyDownPair(sp, w.climbRestrictionSpeed, w.climbRestrictionAltitude);
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.climbRestrictionSpeed = 0;
    p.climbRestrictionAltitude = 0;
    return sp.Accept();
  }
  // A restriction must lie below both the climb CAS and the cruise altitude, and equal values are
  // refused: with a climb CAS of 280, 280/8000 fails on its speed, while 250/8000 passes if the
  // cruise altitude is above 8000.
  if (!IsSpeedAltitudeEntry(sp.text) || SpeedAltitudeSpeed(sp.text) >= w.climbCas ||
      SpeedAltitudeFeet(sp.text) >= w.cruiseAltitude)
    return sp.Refuse(MSG_INVALID_ENTRY);
  const int32_t speed = SpeedAltitudeSpeed(sp.text);
  const int32_t feet = SpeedAltitudeFeet(sp.text);
  PerfRecord& p = Start(r);
  p.climbRestrictionSpeed = speed;
  p.climbRestrictionAltitude = feet;
  sp.Accept();
}

int32_t EnterVnavDescentSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) {
    CopyDownPair(sp, w.descentTransitionSpeed, w.descentTransitionAltitude);
    return 0;
  }
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.descentTransitionSpeed = 0;
    p.descentTransitionAltitude = 0;
    sp.Accept();
    return 0;
  }
  if (!IsSpeedAltitudeEntry(sp.text)) {
    sp.Refuse(MSG_INVALID_ENTRY);
    return 0;
  }
  PerfRecord& p = Start(r);
  p.descentTransitionSpeed = SpeedAltitudeSpeed(sp.text);
  p.descentTransitionAltitude = SpeedAltitudeFeet(sp.text);
  sp.Accept();
  return 1;
}

int32_t EnterVnavDescentSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r) {
  const PerfRecord& w = r.Working();
  if (sp.Empty()) {
    CopyDownPair(sp, w.descentRestrictionSpeed, w.descentRestrictionAltitude);
    return 0;
  }
  if (sp.IsDelete()) {
    PerfRecord& p = Start(r);
    p.descentRestrictionSpeed = 0;
    p.descentRestrictionAltitude = 0;
    sp.Accept();
    return 1;
  }
  // The same bounds as for climb, but against the descent CAS.
  if (!IsSpeedAltitudeEntry(sp.text) || SpeedAltitudeSpeed(sp.text) >= w.descentCas ||
      SpeedAltitudeFeet(sp.text) >= w.cruiseAltitude) {
    sp.Refuse(MSG_INVALID_ENTRY);
    return 0;
  }
  const int32_t speed = SpeedAltitudeSpeed(sp.text);
  const int32_t feet = SpeedAltitudeFeet(sp.text);
  PerfRecord& p = Start(r);
  p.descentRestrictionSpeed = speed;
  p.descentRestrictionAltitude = feet;
  sp.Accept();
  return 1;
}

void EnterVnavTransAlt(const EntryScratchpad& sp, const VnavRecords& r) {
  if (sp.Empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r.Working().transitionAltitude);
    return sp.CopyDown(text, sizeof text);
  }
  // DELETE has no branch of its own here and is judged by this check like other text.
  if (ClassifyAltitudeEntry(sp.text) == AltEntryInvalid) return sp.Refuse(MSG_INVALID_ENTRY);
  const int32_t feet = AltitudeEntryFeet(sp.text);
  Start(r).transitionAltitude = feet;
  sp.Accept();
}

void DeleteClimbConstraint(const EntryScratchpad& sp, const VnavRecords& r) {
  if (!sp.IsDelete()) return;
  // Leaves a request in the modified record, 2 for deleting the constraint; SelectClimbDirect puts
  // 1 in the same field, so the later of the two replaces the earlier.
  Start(r).climbConstraintAction = 2;
  sp.Accept();
}

void DeleteDescentConstraint(const EntryScratchpad& sp, const VnavRecords& r) {
  if (!sp.IsDelete()) return;
  Start(r).descentConstraintAction = 2;
  sp.Accept();
}

void CopyMaxAngleToScratchpad(const EntryScratchpad& sp, const PerfRecord& act) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", act.maxAngleSpeed);
  // Accept comes before CopyDown so that the speed is the last thing put to the scratchpad.
  sp.Accept();
  sp.CopyDown(text, sizeof text);
}

void EnterVnavStepSize(const EntryScratchpad& sp, PerfRecord& act) {
  if (sp.Empty()) {
    char text[16];
    // The ICAO setting is a marker value in the step size field, so it is copied down as a word
    // and not as its number.
    if (act.stepSize == STEP_SIZE_ICAO) std::snprintf(text, sizeof text, "ICAO");
    else std::snprintf(text, sizeof text, "%d", act.stepSize);
    return sp.CopyDown(text, sizeof text);
  }
  if (sp.IsDelete()) {
    act.stepSize = STEP_SIZE_ICAO;
    return sp.Accept();
  }
  const bool icao = sp.View() == "ICAO";
  if (!icao && !IsStepSizeEntry(sp.text)) return sp.Refuse(MSG_INVALID_ENTRY);
  // Written straight to the active record: no modification is opened and nothing is left pending
  // for execution.
  act.stepSize = icao ? STEP_SIZE_ICAO : DigitsValue(sp.View());
  sp.Accept();
}

void SelectVnavEcon(const VnavRecords& r) {
  PerfRecord& p = Start(r);
  p.climbEcon = p.cruiseEcon = p.descentEcon = 1;
  p.cruiseEngineOut = p.climbEngineOut = p.cruiseLrc = 0;
}

void SelectVnavEngineOut(const VnavRecords& r) {
  // The descent has no engine-out flag here, so descentEcon stays as it was.
  PerfRecord& p = Start(r);
  p.cruiseEcon = p.climbEcon = p.cruiseLrc = 0;
  p.cruiseEngineOut = p.climbEngineOut = 1;
}

void SelectLongRangeCruise(const VnavRecords& r) {
  // Long range applies to cruise alone; the climb and descent flags are left as they are.
  PerfRecord& p = Start(r);
  p.cruiseLrc = 1;
  p.cruiseEcon = p.cruiseEngineOut = 0;
}

void SelectClimbDirect(const VnavRecords& r) { Start(r).climbConstraintAction = 1; }

// Shares descentConstraintAction with DeleteDescentConstraint, which writes 2 there.
void SelectDescentNow(const VnavRecords& r) { Start(r).descentConstraintAction = 1; }
