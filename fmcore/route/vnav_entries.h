// The VNAV CLB, CRZ and DES entries and prompts. Every change goes into the
// performance modification perfMod (EXEC makes it active, ERASE or leaving the
// page drops it); the step size and the MAX ANGLE copy work on perfAct.
#pragma once

#include <cstdint>

#include "common/fmc/perf_record.h"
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

// The one way into a performance modification: on the first change perfAct is
// copied into perfMod and EXEC waits for it; returns perfMod.
PerfRecord& StartPerfModification(FmcStateRecord& fmc, const PerfRecord& act, PerfRecord& mod);

// The Mach text of a value: ".800" for 0.8.
void MachText(double mach, char* out, int size);

void EnterVnavClimbSpeed(const EntryScratchpad& sp, const VnavRecords& r);
void EnterVnavCruiseSpeed(const EntryScratchpad& sp, const VnavRecords& r);
void EnterVnavClimbSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r);
void EnterVnavClimbSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r);
void EnterVnavTransAlt(const EntryScratchpad& sp, const VnavRecords& r);
// The descent entries return 1 after a change (the guidance recomputes the path).
int32_t EnterVnavDescentSpeed(const EntryScratchpad& sp, const VnavRecords& r);
int32_t EnterVnavDescentSpeedTransition(const EntryScratchpad& sp, const VnavRecords& r);
int32_t EnterVnavDescentSpeedRestriction(const EntryScratchpad& sp, const VnavRecords& r);
// Only "DELETE" acts; anything else is ignored without a message.
void DeleteClimbConstraint(const EntryScratchpad& sp, const VnavRecords& r);
void DeleteDescentConstraint(const EntryScratchpad& sp, const VnavRecords& r);
void CopyMaxAngleToScratchpad(const EntryScratchpad& sp, const PerfRecord& act);
void EnterVnavStepSize(const EntryScratchpad& sp, PerfRecord& act);

// Prompts; each starts a modification first.
void SelectVnavEcon(const VnavRecords& r);
void SelectVnavEngineOut(const VnavRecords& r);
void SelectLongRangeCruise(const VnavRecords& r);
void SelectClimbDirect(const VnavRecords& r);
void SelectDescentNow(const VnavRecords& r);
