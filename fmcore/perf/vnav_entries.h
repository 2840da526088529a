// The VNAV CLB, CRZ and DES entries and prompts. Every change goes into the
// performance modification perfMod (EXEC makes it active, ERASE or leaving the
// page drops it); the step size and the MAX ANGLE copy work on perfAct.
#pragma once

#include <cstdint>

#include "common/fmc/perf_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcStateRecord;

// The records an entry works on: the active one and the modification.
struct VnavRecords {
  PerfRecord& act;
  PerfRecord& mod;
  FmcStateRecord& fmc;
  // perfMod while a modification is pending, else perfAct.
  const PerfRecord& Working() const;
};

// The Mach text of a value: ".800" for 0.8.
void MachText(double mach, char* out, int size);

EntryResult EnterVnavClimbSpeed(const EntryScratchpad& sp, const VnavRecords& r);
EntryResult EnterVnavCruiseSpeed(const EntryScratchpad& sp, const VnavRecords& r);
EntryResult EnterVnavClimbSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r);
EntryResult EnterVnavClimbSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r);
EntryResult EnterVnavTransAlt(const EntryScratchpad& sp, const VnavRecords& r);
// A descent entry's result, and recalc 1 after a change (the guidance recomputes
// the path; the systems module's vnavRecalcRequest).
struct DescentEntryResult {
  EntryResult entry;
  int32_t recalc;
};
// Whether a performance modification changes what the descent path is built
// from: the descent speeds the crew selected (ECON ones the guidance keeps
// current by itself), the speed transition and the restriction.
bool ChangesDescentSchedule(const PerfRecord& act, const PerfRecord& mod);
DescentEntryResult EnterVnavDescentSpeed(const EntryScratchpad& sp, const VnavRecords& r);
DescentEntryResult EnterVnavDescentSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r);
DescentEntryResult EnterVnavDescentSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r);
// Only "DELETE" acts; anything else is ignored without a message.
EntryResult DeleteClimbConstraint(const EntryScratchpad& sp, const VnavRecords& r);
EntryResult DeleteDescentConstraint(const EntryScratchpad& sp, const VnavRecords& r);
// MAX ANGLE: the speed copied down over whatever was typed.
EntryResult CopyMaxAngleToScratchpad(const PerfRecord& act);
EntryResult EnterVnavStepSize(const EntryScratchpad& sp, PerfRecord& act);

// Prompts; each starts a modification first.
void SelectVnavEcon(const VnavRecords& r);
void SelectVnavEngineOut(const VnavRecords& r);
void SelectLongRangeCruise(const VnavRecords& r);
void SelectClimbDirect(const VnavRecords& r);
void SelectDescentNow(const VnavRecords& r);
